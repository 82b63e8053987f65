/*
 * Loads small locale fixtures into the static LocaleManager table and checks lookups, failed
 * loads, the text forms and the TextLocalizer that reads the table. The fixture points Resources
 * at the test data, empties the table and subscribes a counter, so events.count tells how often a
 * load announced a language. Teardown undoes this because the table, the event and the resource
 * root are static and outlast a test. The LocaleContent tests run without that fixture on the
 * default content root, so they clear the table themselves.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/locale/LocaleManager.h"
#include "framework/FrameworkContent.h"
#include "framework/locale/TextLocalizer.h"

using cobrill::LocaleManager;

namespace {

struct Events {
    int count = 0;
    void onLanguage() { ++count; }
};

class LocaleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(std::string(VELMORA_FIXTURES) + "/framework");
        LocaleManager::clear();
        LocaleManager::onLanguageEvent().Add(&events, &Events::onLanguage);
    }
    void TearDown() override {
        LocaleManager::onLanguageEvent().Remove(&events, &Events::onLanguage);
        LocaleManager::clear();
        engine::Resources::ResetRoot();
    }
    // Turns the outcome of setLocale into a string: the text of the exception, or an empty string
    // when the load went through. Tests can then compare success and failure in the same way.
    std::string loadError(const std::string& suffix) {
        try {
            LocaleManager::setLocale(suffix);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    // The event is given this member's address, so TearDown has to remove the subscription before
    // the fixture object is destroyed.
    Events events;
};

}  // namespace

TEST_F(LocaleManagerTest, LookupsOfTheFixture) {
    ASSERT_EQ(loadError("_fx"), "");
    EXPECT_EQ(LocaleManager::locale(), "_fx");
    EXPECT_EQ(events.count, 1);
    struct Case { const char* id; bool escaping; const char* text; };
    // With escaping on, backslashes are dropped and the character after them stays, which turns
    // Don\'t into Don't; with it off the stored text comes back as it is. An id that the table
    // lacks comes back between percent signs, as c and commented do here.
    const Case cases[] = {
        {"a", true, "Alpha"},
        {"apostrophe", true, "Don't stop"},
        {"apostrophe", false, "Don\\'t stop"},
        {"backslash", true, "C:pathn"},
        {"entity", true, "Fish & chips <3"},
        {"cdata", true, "<b>raw</b>"},
        {"nested", true, "Win big now today"},
        {"other", true, "Any element name"},
        {"multiline", true, "Line one\nLine two"},
        {"c", true, "%c%"},
        {"commented", true, "%commented%"},
    };
    for (const auto& c : cases) EXPECT_EQ(LocaleManager::getString(c.id, c.escaping), c.text) << c.id;
    // Matches the eight different ids that resolve above: the two apostrophe rows share one id,
    // and c and commented are not in the table.
    EXPECT_EQ(LocaleManager::entries().size(), 8u);
    EXPECT_EQ(LocaleManager::entries().front().first, "a");

    LocaleManager::setLocale("_fx");  // the same suffix reloads and notifies again
    EXPECT_EQ(events.count, 2);
}

TEST_F(LocaleManagerTest, DuplicateIdStopsTheLoadWithoutTheEvent) {
    EXPECT_EQ(loadError("_dup"), "Value with id 'two' is laready exist.");
    // The load is not rolled back: entries read before the repeated id stay usable, later ones
    // such as six are never reached, and the event is skipped.
    EXPECT_EQ(LocaleManager::entries().size(), 4u);
    EXPECT_EQ(LocaleManager::getString("four", true), "4");
    EXPECT_FALSE(LocaleManager::hasString("six"));
    EXPECT_EQ(events.count, 0);
}

TEST_F(LocaleManagerTest, MissingOrMalformedFileLeavesAnEmptyTable) {
    // A good load comes first so that the failing one has something to lose: a resolves to Alpha
    // here and to %a% afterwards, while locale() already names the suffix that failed.
    ASSERT_EQ(loadError("_fx"), "");
    const std::string missing = loadError("_xx-xx");
    EXPECT_TRUE(missing.starts_with("Error while loading or xml document 'Locale/description_xx-xx' (")) << missing;
    EXPECT_TRUE(missing.ends_with(").")) << missing;
    EXPECT_EQ(LocaleManager::locale(), "_xx-xx");
    EXPECT_EQ(LocaleManager::getString("a", true), "%a%");

    EXPECT_TRUE(loadError("_bad").starts_with("Error while loading or xml document 'Locale/description_bad' ("));
    EXPECT_TRUE(loadError("/../../etc/passwd").starts_with("Error while loading or xml document"));
    // The one event belongs to the _fx load at the top; none of the failed loads after it raised
    // another.
    EXPECT_EQ(events.count, 1);
}

TEST_F(LocaleManagerTest, TextFormsOfTheTable) {
    LocaleManager::setLocale("_fx");
    // Empties the entries but keeps the locale name, which the word count below still reports as
    // _fx.
    LocaleManager::clear();
    LocaleManager::setString("b", "Bee");
    LocaleManager::setString("a", "Ay & see");
    EXPECT_EQ(LocaleManager::toAndroidXMLResource(true),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n"
              "\t<string name=\"a\">Ay & see</string>\n\t<string name=\"b\">Bee</string>\n</resources>");
    // The string table keeps the order of insertion, b before a, whereas the XML above came out
    // sorted by id.
    EXPECT_EQ(LocaleManager::toStringTable(), "b\tBee\na\tAy & see\n");
    engine::LogCapture log;
    LocaleManager::calculateWords();
    // Bee is one word and "Ay & see" is three, since the lone ampersand counts as a word: four in
    // total.
    EXPECT_TRUE(log.contains("Locale '_fx' contains 4 words.", engine::LogLevel::Warning));
}

TEST_F(LocaleManagerTest, TextLocalizerFollowsTheLanguage) {
    engine::Engine engine;
    LocaleManager::setString("a", "before");
    auto* keyed = engine::GameObject::Create("Keyed");
    keyed->AddComponent<engine::Text>()->SetText("authored");
    keyed->AddComponent<cobrill::TextLocalizer>()->LocaleKey = "a";
    auto* unkeyed = engine::GameObject::Create("Unkeyed");
    unkeyed->AddComponent<engine::Text>()->SetText("authored");
    unkeyed->AddComponent<cobrill::TextLocalizer>();
    auto* gone = engine::GameObject::Create("Gone");
    gone->AddComponent<engine::Text>();
    gone->AddComponent<cobrill::TextLocalizer>()->LocaleKey = "a";
    // This localizer had a key as well, so the language change below also runs after a keyed
    // listener has been destroyed.
    engine::Object::DestroyImmediate(gone);

    // An inactive object must follow the language too: its text is already Alpha before it is
    // switched on again.
    keyed->SetActive(false);
    LocaleManager::setLocale("_fx");
    EXPECT_EQ(keyed->GetComponent<engine::Text>()->text(), "Alpha");
    keyed->SetActive(true);
    EXPECT_EQ(keyed->GetComponent<engine::Text>()->text(), "Alpha");
    EXPECT_EQ(unkeyed->GetComponent<engine::Text>()->text(), "authored");
}

TEST(LocaleContent, EnglishFileLoads) {
    LocaleManager::clear();
    engine::Resources::ResetRoot();
    EXPECT_NO_THROW(LocaleManager::setLocale("_en-en"));
    std::set<std::string> ids;
    for (const auto& [id, text] : LocaleManager::entries()) {
        // insert() reports false in second for an id already in the set, so a repeated id fails
        // here under its own name.
        EXPECT_TRUE(ids.insert(id).second) << id;
        EXPECT_EQ(text.find('\\'), std::string::npos) << id << ": lookups strip backslashes";
    }
    LocaleManager::clear();
}

TEST(LocaleContent, TheContentCheckNamesATextWhoseIdNoFileHas) {
    LocaleManager::clear();
    engine::Resources::ResetRoot();
    // The component types have to be registered before TypeOf can return the info whose checks are
    // run below.
    velmora::FrameworkContent::Register();
    auto label = engine::GameObject::CreateDetached("Label");
    label->AddComponent<engine::Text>();
    auto* localizer = label->AddComponent<cobrill::TextLocalizer>();
    const engine::ComponentTypeInfo* info = engine::ComponentRegistry::TypeOf(*localizer);
    ASSERT_NE(info, nullptr);
    // Puts the key on the one shared localizer, runs the checks registered for its type and
    // returns what they reported; found is new for each call, so results do not add up.
    auto problems = [&](const std::string& key) {
        localizer->LocaleKey = key;
        std::vector<std::string> found;
        for (auto& check : info->checks) check(*localizer, found);
        return found;
    };
    EXPECT_TRUE(problems("button_spin").empty());
    EXPECT_EQ(problems("button_spinn"),
              (std::vector<std::string>{"shows \"%button_spinn%\": no locale file has that id"}));
    LocaleManager::clear();
}
