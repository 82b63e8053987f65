// Quick races as the page starts them: the hand-over written by QuickRaceView, the theme scene generating its
// track and racing it headless.
#include <cctype>
#include <string>

#include "race/setup/SetupFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "menus/QuickRaceView.h"
#include "race/flow/VelmoraHeadlessRace.h"

namespace {
using velmora::VelmoraHeadlessRace;

class QuickRaceRaceTest : public setupfx::SetupFixture {
protected:
    // Runs one complete quick race in a world of its own: prepare the player, let the page write
    // the hand-over, then race it on autopilot. A failed preparation is reported here and returns
    // a default result, so callers check ok first.
    VelmoraHeadlessRace::Result Race(const std::string& theme, long long seed) {
        ResetWorld();
        // Lives for this call only, so two races in one test share no scene objects. It must exist
        // before the page object is created.
        engine::Engine world;
        std::string error;
        if (!VelmoraHeadlessRace::PreparePlayer(error)) {
            ADD_FAILURE() << error;
            return {};
        }
        velmora::ShareData::gameMode = velmora::GameMode::QuickRace;
        // Seeded before PrepareRace, which already draws the opponents' name numbers; seeding
        // later would leave those to chance. The generator takes 32 bits, so larger seeds are cut
        // here while o.seed keeps the full value.
        engine::Random::InitState(static_cast<uint32_t>(seed));
        auto* page = engine::GameObject::Create("QuickRacePage")->AddComponent<velmora::QuickRaceView>();
        if (!page->PrepareRace(theme)) {
            ADD_FAILURE() << "no quick race on " << theme;
            return {};
        }
        VelmoraHeadlessRace::Options o;
        // PrepareRace has just filled ShareData, and this run is meant to use that.
        o.handOverReady = true;
        o.seed = seed;
        o.autopilot = true;
        return VelmoraHeadlessRace::Run(world, o);
    }
};

class ThemeRaceTest : public QuickRaceRaceTest, public ::testing::WithParamInterface<const char*> {};

// Five opponents and the player race the generated lap to the end, with nothing logged as an error.
TEST_P(ThemeRaceTest, AutopilotLapOfSixFinishes) {
    // Created before the race so that it also catches what is logged during preparation.
    engine::LogCapture log;
    const auto result = Race(GetParam(), 7);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.scene, GetParam());
    EXPECT_EQ(result.laps, 1);
    // The page hands over -1 as the seed, so a value of 1 or more shows that a real one was drawn
    // for the track.
    EXPECT_GE(result.trackSeed, 1);
    EXPECT_TRUE(log.contains("LevelRace: generating the track from seed " + std::to_string(result.trackSeed) + "."));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0)
        << (log.messages(engine::LogLevel::Error).empty() ? "" : log.messages(engine::LogLevel::Error).front());
    ASSERT_EQ(result.standings.size(), 6u);
    for (const auto& s : result.standings) EXPECT_TRUE(s.finished) << s.name << " in " << s.car;
}

// GoogleTest accepts only letters, digits and underscores in these names, so 01-beginners becomes
// 01_beginners. The cast matters because isalnum is undefined for negative char values.
std::string TestName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeRaceTest,
                         ::testing::Values("01-beginners", "02-derby", "03-twenty_century", "04-winter_olympics",
                                           "05-paris_dakar"),
                         TestName);

// The same seed draws the same track seed, opponents and track, so the same standings come out.
TEST_F(QuickRaceRaceTest, TheSameSeedGivesTheSameStandings) {
    const auto first = Race("02-derby", 19);
    const auto second = Race("02-derby", 19);
    ASSERT_TRUE(first.ok) << first.error;
    ASSERT_TRUE(second.ok) << second.error;
    // Compared first: if the track seeds differ, the differences in frames and standings below
    // merely follow from that.
    EXPECT_EQ(second.trackSeed, first.trackSeed);
    EXPECT_EQ(second.frames, first.frames);
    // The loop indexes both lists by the first one's size, so unequal sizes must stop the test.
    ASSERT_EQ(second.standings.size(), first.standings.size());
    for (size_t i = 0; i < first.standings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(second.standings[i].name, first.standings[i].name);
        EXPECT_EQ(second.standings[i].car, first.standings[i].car);
        EXPECT_FLOAT_EQ(second.standings[i].raceTime, first.standings[i].raceTime);
    }
}

}  // namespace
