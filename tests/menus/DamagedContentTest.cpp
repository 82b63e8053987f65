// The shipped scenes with some of their files damaged: each damaged file costs only itself.
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>

#include "EconomySceneFixture.h"
#include "data/SoundPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentCheck.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "menus/Bootstrap.h"
#include "race/flow/VelmoraHeadlessRace.h"

using namespace econtest;
using namespace velmora;

namespace {

namespace fs = std::filesystem;

/// A content folder that is a copy of the shipped one except the files given: a text
/// replaces the file, an empty text removes it.
class DamagedContent {
public:
    // Starts from an empty folder, because copy_file without options fails on a target that
    // already exists. Keys in damage are paths relative to the content root with forward slashes,
    // which generic_string() yields on each platform. The root is switched last, once the copy is
    // complete.
    explicit DamagedContent(const std::map<std::string, std::string>& damage) {
        root_ = datatest::DataDir() + "/damaged-content";
        fs::remove_all(root_);
        const fs::path shipped = datatest::ContentRoot();
        for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
            if (!entry.is_regular_file()) continue;
            const std::string rel = fs::relative(entry.path(), shipped).generic_string();
            const fs::path target = fs::path(root_) / rel;
            fs::create_directories(target.parent_path());
            if (auto it = damage.find(rel); it != damage.end()) {
                // A damaged file is written in place of the shipped one. For an empty text nothing
                // is written or copied, so the file is simply absent.
                if (!it->second.empty()) datatest::WriteFile(target.string(), it->second);
            } else {
                fs::copy_file(entry.path(), target);
            }
        }
        engine::Resources::SetRoot(root_);
    }
    // Puts the normal root back before deleting the copy, so lookups do not point into a vanished
    // folder. The error_code form of remove_all reports a failed delete without throwing, which
    // matters in a destructor.
    ~DamagedContent() {
        engine::Resources::ResetRoot();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

private:
    std::string root_;
};

class DamagedContentTest : public EconomySceneTest {};

TEST_F(DamagedContentTest, TheStartUpSceneLoadsWithADamagedAndAMissingSoundAndPlaysNothingForThem) {
    // Three kinds of damage: bytes that are no sound, a missing file and JSON that is cut off. The
    // object stays alive to the end of the test because the content check below reads the same
    // folder.
    DamagedContent content({{"sounds/button_click.wav", "RIFF garbage, not a sound"},
                            {"sounds/wrong_way.wav", ""},
                            {"sounds/Main.mixer.json", "{\"name\": \"Main\", \"groups\": "}});
    Load(Bootstrap::kSceneName);
    ASSERT_EQ(ActiveScene(), Bootstrap::kSceneName);
    for (const char* file : {"sounds/button_click", "sounds/wrong_way", "sounds/Main"})
        EXPECT_TRUE(log.contains(std::string("'") + file + "' (or it does not load)", engine::LogLevel::Error)) << file;

    SoundPlayer* sounds = SoundPlayer::instance();
    ASSERT_NE(sounds, nullptr);
    // The audio source itself survives and merely has no clip, which is why playing it is harmless
    // and records no play call.
    EXPECT_EQ(sounds->getAudioSource("ButtonClick")->clip(), nullptr);
    EXPECT_NO_THROW(sounds->play("ButtonClick"));
    EXPECT_NO_THROW(sounds->play("WrongWay"));
    // This sound is undamaged; its single recorded play beside two zeros shows that the damage did
    // not silence the rest.
    EXPECT_NO_THROW(sounds->play("CurrencyAdd"));
    Frames(2);
    EXPECT_EQ(Plays("ButtonClick"), 0);
    EXPECT_EQ(Plays("WrongWay"), 0);
    EXPECT_EQ(Plays("CurrencyAdd"), 1);

    Seconds(3.0f);
    EXPECT_EQ(log.count(engine::LogLevel::Exception), 0);

    std::ostringstream check;
    // Run() returns the number of problems and writes their descriptions to the stream, which is
    // then searched for each damaged file.
    EXPECT_GT(engine::ContentCheck::Run(check), 0);
    for (const char* file : {"sounds/button_click.wav: does not load", "sounds/Main.mixer.json: does not load",
                             "no AudioClip asset 'sounds/wrong_way'"})
        EXPECT_NE(check.str().find(file), std::string::npos) << file << "\n" << check.str();
}

TEST_F(DamagedContentTest, ARaceWithADamagedMaterialAndRoadPieceRunsAndAFailedSceneSaysWhy) {
    VelmoraHeadlessRace::Options o;
    o.track = "01-tutorial";
    o.laps = 1;
    o.seed = 3;
    o.autopilot = true;
    o.timeLimitSeconds = 10.0f;
    {
        // The inner blocks matter: each DamagedContent uses the same folder, so the first has to
        // be destroyed before the second is built.
        DamagedContent content({{"Vehicles/Materials/Black.material.json", "{\"shader\": "},
                                {"RoadElements/Prefabs/Ground Tile.template.json", "[1, 2"}});
        // Launch() only starts the race, so the test steps the frames itself; the second half uses
        // Run(), which returns a finished result.
        VelmoraHeadlessRace::Result launched;
        ASSERT_TRUE(VelmoraHeadlessRace::Launch(world, o, launched)) << launched.error;
        Frames(3);
        ASSERT_EQ(ActiveScene(), "01-tutorial");
        // The cars' black cubes draw in the loud stand-in instead of vanishing.
        int standIns = 0;
        // Walks all renderers below each root, inactive ones included, and counts the materials
        // that were replaced. The colour compared is full magenta.
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            for (auto* r : root->GetComponentsInChildren<engine::Renderer>(true))
                for (const auto& m : r->sharedMaterials())
                    if (m && m->name() == "Missing Material") {
                        ++standIns;
                        EXPECT_EQ(m->color(), engine::Color(1.0f, 0.0f, 1.0f, 1.0f));
                    }
        EXPECT_GT(standIns, 0);
        EXPECT_TRUE(log.contains("Ground Tile.template.json: not valid JSON", engine::LogLevel::Error));
        EXPECT_NE(engine::GameObject::Find("Level"), nullptr);
    }
    {
        std::string scene = datatest::ReadFile(datatest::ContentRoot() + "/scenes/01-tutorial.json");
        // One surplus closing brace after the complete document is enough to make the whole scene
        // file invalid JSON.
        DamagedContent content({{"scenes/01-tutorial.json", scene + "}"}});
        // Clears the messages of the first half, so the error found below must come from this run.
        log.clear();
        const auto result = VelmoraHeadlessRace::Run(world, o);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "The scene '01-tutorial' could not be loaded; its problems are logged above.");
        EXPECT_TRUE(log.contains("scenes/01-tutorial.json: not valid JSON", engine::LogLevel::Error));
    }
}

TEST_F(DamagedContentTest, ATimeLimitThatIsNoNumberOfSecondsIsRefused) {
    // Covers a value that compares false with every number, an endless one, a negative one, zero,
    // and 1e30, which is finite and positive and so needs an upper bound to be refused.
    for (float limit : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f, 0.0f,
                        1e30f}) {
        VelmoraHeadlessRace::Options o;
        o.track = "01-tutorial";
        o.timeLimitSeconds = limit;
        const auto result = VelmoraHeadlessRace::Run(world, o);
        EXPECT_FALSE(result.ok) << limit;
        EXPECT_NE(result.error.find("time limit must be a number of seconds"), std::string::npos) << result.error;
    }
}

}  // namespace
