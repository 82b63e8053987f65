/*
 * Registers small components together with what they need, then tests three users of those
 * declarations. ContentCheck writes one line for each need that the "contract" content breaks and
 * returns the number of problems, ChildLookup logs an error when code asks for a declared child
 * that is missing, and ComponentRegistry describes the declarations as JSON. The fixture selects
 * the content folder and links the components before each test, so the same declarations serve all
 * of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ContentTestSupport.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentKeys.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace fixture {

/// A gauge that needs its needle, a dial with a wheel, a probe beside it and, below its target, a handle.
class Dash : public engine::Component {
    ENGINE_COMPONENT(Dash)
public:
    engine::Ref<engine::GameObject> target;
};

class Curtain : public engine::Component {
    ENGINE_COMPONENT(Curtain)
};

/// Never registered: a component that only code builds.
class Loose : public engine::Component {
    ENGINE_COMPONENT(Loose)
};

/// A scene needs one curtain and a spotlight for it; its title must be written.
class Stage : public engine::Component {
    ENGINE_COMPONENT(Stage)
public:
    std::string title;
    engine::Ref<engine::GameObject> curtain;
};

ENGINE_REGISTER_COMPONENT(Dash) {
    // The kinds of child differ in who complains. A plain child is reported by the content check
    // and by a lookup, an expected one by the check alone, an optional one by neither. "Dial" must
    // also carry a Wheel, and "Handle" is sought below the object in `target`, not below the Dash.
    // The registry lists the children in this order, and a test relies on the indexes.
    type.field("target", &Dash::target)
        .child("Needle")
        .child("Dial", "Wheel")
        .optionalChild("Glow")
        .expectedChild("Shade")
        .requireComponent("Probe")
        .fieldChild("target", "Handle");
}
// Has no needs of its own, but a Stage counts it by its type name.
ENGINE_REGISTER_COMPONENT(Curtain) {}
ENGINE_REGISTER_COMPONENT(Stage) {
    // sceneComponent asks for exactly one active Curtain, while sceneObject looks for an object by
    // name. The custom check adds only its own words; the file, object and type in front of them
    // come from the content check.
    type.field("title", &Stage::title)
        .field("curtain", &Stage::curtain)
        .requiredField("curtain")
        .sceneComponent("Curtain")
        .sceneObject("Spotlight")
        .check([](const Stage& stage, std::vector<std::string>& problems) {
            if (stage.title.empty()) problems.push_back("has no title");
        });
}

}  // namespace fixture

using namespace engine;

namespace {

}  // namespace

namespace fixture {
static void RegisterContractComponents() {
    ENGINE_LINK_COMPONENT(Dash);
    ENGINE_LINK_COMPONENT(Curtain);
    ENGINE_LINK_COMPONENT(Stage);
}
}  // namespace fixture

namespace {

void UseContractFixture() {
    // Registers the shared types first, among them the Probe and Wheel that Dash refers to by
    // name.
    UseContentFixture("contract");
    fixture::RegisterContractComponents();
}

// A final line break adds no empty entry: "a\nb\n" gives two lines and an empty text gives none,
// so the size equals the number of reported lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class ContractCheckTest : public ::testing::Test {
protected:
    void SetUp() override { UseContractFixture(); }
    // The content root is static, so it is put back for the tests that follow.
    void TearDown() override { Resources::ResetRoot(); }
    Engine engine;
};

TEST_F(ContractCheckTest, EachFaultIsOneLineWhereItIsWritten) {
    std::ostringstream out;
    const int problems = ContentCheck::Run(out);
    const auto got = lines(out.str());
    // The whole list is compared, so order matters and a line too many fails as well. StageUnset
    // breaks two separate rules and gets two lines, and an inactive Curtain is mentioned but not
    // counted as active.
    const std::vector<std::string> expected = {
        // A template's component is reported in the template, not again in each scene that uses it.
        "Props/Broken.template.json: Broken: Dash: needs its child 'Needle', which is missing",
        "scenes/ChildWithoutComponent.json: Dash: Dash: needs a Wheel on its child 'Dial', which has none",
        "scenes/ExpectedChildMissing.json: Dash: Dash: needs its child 'Shade', which is missing",
        "scenes/FieldChildMissing.json: Dash: Dash: needs the child 'Handle' of its field 'target', which is missing",
        "scenes/MissingChild.json: Dash: Dash: needs its child 'Needle', which is missing",
        "scenes/NoCurtain.json: Stage: Stage: needs exactly one active Curtain in the scene, which has 0 active",
        "scenes/NoSpotlight.json: Stage: Stage: needs an object named 'Spotlight' in the scene, which has none",
        "scenes/OwnComponentMissing.json: Dash: Dash: needs a Probe on its own object, which has none",
        "scenes/StageUnset.json: Stage: Stage: has no title",
        "scenes/StageUnset.json: Stage: Stage.curtain: must name an object, and it is not set",
        "scenes/TwoCurtains.json: Stage: Stage: needs exactly one active Curtain in the scene, which has 2 active and 1 inactive",
    };
    EXPECT_EQ(got, expected) << out.str();
    EXPECT_EQ(problems, static_cast<int>(expected.size()));
}

TEST_F(ContractCheckTest, KeysTheCodeLoadsResolve) {
    // Each key holds an asset type, a path and the name of the code that loads it, which the
    // messages repeat. Two of the five resolve; the others name a missing template, a missing
    // scene and an unknown type.
    ContentKeys::AddSource("fixture", [](std::vector<ContentKey>& keys) {
        keys.push_back({TemplateAsset::kAssetType, "Props/Desk", "Workshop"});
        keys.push_back({TemplateAsset::kAssetType, "Props/Chair", "Workshop"});
        keys.push_back({ContentKeys::kScene, "Complete", "Foyer"});
        keys.push_back({ContentKeys::kScene, "Finale", "Foyer"});
        keys.push_back({"Hologram", "Props/Desk", "Foyer"});
    });
    std::ostringstream out;
    ContentCheck::Run(out);
    const auto got = lines(out.str());
    // The faults of the contract scenes are in the same output, so the lines are looked up one by
    // one instead of comparing the whole list.
    for (const char* line : {"(code): Workshop: loads the Template 'Props/Chair', which does not exist",
                             "(code): Foyer: loads the scene 'Finale', which does not exist",
                             "(code): Foyer: loads 'Props/Desk' as 'Hologram', an unknown asset type"})
        EXPECT_NE(std::find(got.begin(), got.end(), line), got.end()) << line << "\n" << out.str();
    // The first mention of the desk has to be the Hologram line, where "as" follows the quote. A
    // complaint about a missing template would have a comma there.
    EXPECT_EQ(out.str().find("Props/Desk'"), out.str().find("Props/Desk' as")) << "the desk exists";
    EXPECT_EQ(out.str().find("'Complete'"), std::string::npos) << "the scene exists";
    // Giving the same name an empty source withdraws the keys, so they do not add to the problem
    // counts of later tests.
    ContentKeys::AddSource("fixture", {});
}

TEST_F(ContractCheckTest, TheAllowListCountsKnownProblemsApartAndOnlyShrinks) {
    const std::string file = testing::TempDir() + "allowed-problems.txt";
    {
        // The inner block closes the file before the check reads it.
        std::ofstream list(file);
        // An entry is a pattern with * wildcards, then " | " and a reason. The first one covers
        // three scenes: for the field's child, the second * spans "Handle' of its field 'target".
        // The same fault in Props/Broken.template.json stays, because the pattern starts with
        // "scenes/".
        list << "# known gaps\n"
             << "scenes/*.json: Dash: Dash: needs * child '*', which is missing | the panel builder adds them\n"
             << "scenes/Gone.json: * | mended long ago\n"
             << "scenes/NoCurtain.json: *\n";
    }
    std::ostringstream out;
    // The result is 10. An entry that matches nothing and an entry without a reason are problems
    // themselves, and the latter allows nothing, so the NoCurtain fault is still among the eight
    // that remain.
    const int problems = ContentCheck::Run(out, file);
    const std::string text = out.str();
    EXPECT_EQ(text.find("scenes/MissingChild.json"), std::string::npos) << text;
    EXPECT_EQ(text.find("scenes/ExpectedChildMissing.json"), std::string::npos) << text;
    EXPECT_EQ(text.find("scenes/FieldChildMissing.json"), std::string::npos) << text;
    EXPECT_NE(text.find(file + ":3: 'scenes/Gone.json: *' matches no problem any more; remove the entry"), std::string::npos)
        << text;
    EXPECT_NE(text.find(file + ":4: an allowed problem needs \" | <reason>\""), std::string::npos) << text;
    EXPECT_NE(text.find("content: 3 known problems allowed by " + file), std::string::npos) << text;
    // 11 faults, 3 allowed (the field's child too), plus the two bad entries.
    EXPECT_EQ(problems, 11 - 3 + 2) << text;
    std::remove(file.c_str());
}

TEST_F(ContractCheckTest, ALookupOfAMissingDeclaredChildLogsOneError) {
    GameObject* dash = GameObject::Create("Dash");
    GameObject::Create("Needle", dash->transform());
    // Only "Needle" exists at this point; the other declared children are missing, each with its
    // own consequence below.
    auto* gauge = dash->AddComponent<fixture::Dash>();
    LogCapture log;

    EXPECT_NE(ChildLookup::Find(*gauge, "Needle"), nullptr);
    EXPECT_EQ(ChildLookup::Find(*gauge, "Glow"), nullptr);   // optional
    EXPECT_EQ(ChildLookup::Find(*gauge, "Shade"), nullptr);  // the rules go on without it
    EXPECT_EQ(log.count(LogLevel::Error), 0);

    // Get returns the component on the child and not the child itself, so it can fail in two ways:
    // first because there is no "Dial", then because the "Dial" has no Wheel. Each has its own
    // message.
    EXPECT_EQ(ChildLookup::Get<fixture::Wheel>(*gauge, "Dial"), nullptr);
    EXPECT_EQ(log.messages(LogLevel::Error),
              (std::vector<std::string>{"Dash on 'Dash' needs the child 'Dial', which is missing."}));
    // The capture is emptied between steps, so a later check cannot be met by an earlier message.
    log.clear();

    GameObject* dial = GameObject::Create("Dial", dash->transform());
    EXPECT_EQ(ChildLookup::Get<fixture::Wheel>(*gauge, "Dial"), nullptr);
    EXPECT_TRUE(log.contains("Dash on 'Dash' needs a Wheel on its child 'Dial', which has none.", LogLevel::Error));
    log.clear();
    dial->AddComponent<fixture::Wheel>();
    EXPECT_NE(ChildLookup::Get<fixture::Wheel>(*gauge, "Dial"), nullptr);

    // A path has to be declared exactly as it is looked up; declaring "Needle" does not cover what
    // lies below it.
    EXPECT_EQ(ChildLookup::Find(*gauge, "Needle/Tip"), nullptr);
    EXPECT_TRUE(log.contains("Dash on 'Dash' looks up the child 'Needle/Tip', which its registration does not declare.",
                             LogLevel::Error));
    log.clear();

    GameObject* lever = GameObject::Create("Lever");
    // FindIn receives the object the field holds. Null gives null without an error, while an
    // object that lacks the child gives null with one.
    EXPECT_EQ(ChildLookup::FindIn(*gauge, "target", nullptr, "Handle"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "an unset field is the content check's to report";
    EXPECT_EQ(ChildLookup::FindIn(*gauge, "target", lever, "Handle"), nullptr);
    EXPECT_TRUE(log.contains("Dash on 'Dash' needs the child 'Handle' below its field 'target', which has no such child.",
                             LogLevel::Error));
}

TEST_F(ContractCheckTest, UnregisteredComponentsLookUpQuietly) {
    // Fixtures built in code from classes that content never names.
    GameObject* go = GameObject::Create("Loose");
    GameObject::Create("Part", go->transform());
    // Loose has no registration, so there are no declarations to measure a lookup against: a child
    // that exists is found, and a miss returns null without a warning.
    auto* loose = go->AddComponent<fixture::Loose>();
    LogCapture log;
    EXPECT_NE(ChildLookup::Find(*loose, "Part"), nullptr);
    EXPECT_EQ(ChildLookup::Find(*loose, "Anything"), nullptr);
    EXPECT_EQ(ChildLookup::SceneObject(*loose, "Anywhere"), nullptr);
    EXPECT_TRUE(log.messages(LogLevel::Warning).empty());
}

TEST_F(ContractCheckTest, TheRegistryDescribesWhatEachTypeNeeds) {
    // The result is const, so operator[] cannot add a missing key; every key read below has to
    // exist.
    const auto registry = ComponentRegistry::Describe();
    const auto& dash = registry["components"]["Dash"];
    EXPECT_EQ(dash["fields"], nlohmann::ordered_json::array({"target"}));
    EXPECT_EQ(dash["requiredComponents"], nlohmann::ordered_json::array({"Probe"}));
    // Plain, optional, expected and field children share one array. The size is asserted first
    // because the indexes below depend on it.
    ASSERT_EQ(dash["children"].size(), 5u);
    // An empty field means the path starts at the component's own object. ordered_json keeps the
    // order of its keys and compares it too, so they are written here in the order the registry
    // uses.
    EXPECT_EQ(dash["children"][1],
              nlohmann::ordered_json({{"path", "Dial"}, {"field", ""}, {"component", "Wheel"}, {"optional", false}}));
    EXPECT_EQ(dash["children"][2]["optional"], true);
    EXPECT_EQ(dash["children"][4]["field"], "target");
    const auto& stage = registry["components"]["Stage"];
    EXPECT_EQ(stage["requiredFields"], nlohmann::ordered_json::array({"curtain"}));
    EXPECT_EQ(stage["sceneComponents"], nlohmann::ordered_json::array({"Curtain"}));
    EXPECT_EQ(stage["sceneObjects"], nlohmann::ordered_json::array({"Spotlight"}));
    // A derived type counts as its base, registered with base<>() or not.
    EXPECT_EQ(registry["components"]["SportDriver"]["bases"], nlohmann::ordered_json::array({"Driver"}));
}

}  // namespace
