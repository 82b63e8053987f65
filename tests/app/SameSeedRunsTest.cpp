// Three runs of one race in one process, as three `velmora --track ... --seed ...` would run it: two in a window,
// one headless. Each run starts from the state of a fresh process, so all three end in the same standings. Two
// laps of the river track see a car wrecked and restored, so the run's own counters (the restore delay among
// them) come into the result.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileWriteQueue.h"
#include "engine/platform/Preferences.h"
#include "race/RaceContent.h"
#include "race/flow/HeadlessModules.h"
#include "race/flow/VelmoraHeadlessRace.h"
#include "race/flow/WindowedModules.h"

namespace {

namespace fs = std::filesystem;
using velmora::VelmoraHeadlessRace;

class SameSeedRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioSystem::UseNullBackend();
        velmora::RaceContent::Register();
    }
    void TearDown() override {
        engine::Preferences::Close();
        for (int i = 0; i < runs; ++i) fs::remove_all(DataDir(i));
    }

    fs::path DataDir(int run) const {
        return fs::temp_directory_path() / ("velmora-same-seed-" + std::to_string(::getpid()) + "-" + std::to_string(run));
    }

    /// One run on a data folder of its own, as the executable gives every test race; `error` is set when no
    /// window opens.
    VelmoraHeadlessRace::Result Race(bool windowed, std::string& error) {
        const fs::path dir = DataDir(runs++);
        fs::create_directories(dir);
        engine::Preferences::Close();
        engine::Application::SetPersistentDataPath(dir.string());
        engine::Engine run;
        std::unique_ptr<velmora::WindowedModules> window;
        std::unique_ptr<velmora::HeadlessModules> headless;
        if (windowed) {
            velmora::WindowedModules::Options o;
            o.window.width = 320;
            o.window.height = 180;
            o.window.hidden = true;
            o.input = velmora::WindowedModules::Input::Scripted;
            window = std::make_unique<velmora::WindowedModules>(run, o);
            if (!window->ok()) {
                error = window->error();
                return {};
            }
        } else {
            headless = std::make_unique<velmora::HeadlessModules>(run, false);
        }
        VelmoraHeadlessRace::Options o;
        o.track = "06-river_bend";
        o.laps = 2;
        o.seed = 23;
        o.autopilot = true;
        auto result = VelmoraHeadlessRace::Run(run, o);
        engine::FileWriteQueue::Global().Flush();
        return result;
    }

    int runs = 0;
};

TEST_F(SameSeedRunsTest, TwoWindowedRacesAndAHeadlessOneEndAlike) {
    std::string error;
    const auto first = Race(true, error);
    if (!error.empty()) GTEST_SKIP() << "no window: " << error;
    const auto second = Race(true, error);
    const auto headless = Race(false, error);
    ASSERT_TRUE(first.ok) << first.error;
    ASSERT_TRUE(second.ok) << second.error;
    ASSERT_TRUE(headless.ok) << headless.error;
    ASSERT_EQ(first.standings.size(), 6u);
    for (const auto* other : {&second, &headless}) {
        SCOPED_TRACE(other == &second ? "second window" : "headless");
        EXPECT_EQ(other->frames, first.frames);
        ASSERT_EQ(other->standings.size(), first.standings.size());
        for (size_t i = 0; i < first.standings.size(); ++i) {
            SCOPED_TRACE(first.standings[i].name);
            EXPECT_TRUE(first.standings[i].finished);
            EXPECT_EQ(other->standings[i].name, first.standings[i].name);
            EXPECT_EQ(other->standings[i].car, first.standings[i].car);
            EXPECT_EQ(other->standings[i].finished, first.standings[i].finished);
            EXPECT_EQ(other->standings[i].raceTime, first.standings[i].raceTime);
            EXPECT_EQ(other->standings[i].bestLap, first.standings[i].bestLap);
        }
    }
}

}  // namespace
