#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "SetupFixture.h"
#include "data/SettingManager.h"
#include "engine/core/Log.h"
#include "engine/platform/InstallSettings.h"
#include "engine/ui/UiModule.h"
#include "race/flow/VelmoraHeadlessRace.h"
#include "race/ShippedCampaign.h"

namespace {
using velmora::VelmoraHeadlessRace;

/// Nothing logged as an error or an exception; else the first error, to read in the failure.
void ExpectNoErrors(const engine::LogCapture& log) {
    EXPECT_EQ(log.count(engine::LogLevel::Error) + log.count(engine::LogLevel::Exception), 0)
        << (log.messages(engine::LogLevel::Error).empty() ? "" : log.messages(engine::LogLevel::Error).front());
}

/// A race of `laps` on `track` with the player's car at the autopilot.
VelmoraHeadlessRace::Options AutopilotRace(const std::string& track, int laps, long long seed) {
    VelmoraHeadlessRace::Options o;
    o.track = track;
    o.laps = laps;
    o.seed = seed;
    o.autopilot = true;
    return o;
}

const VelmoraHeadlessRace::Standing* PlayerOf(const VelmoraHeadlessRace::Result& result) {
    for (const auto& s : result.standings)
        if (s.name == "Player") return &s;
    return nullptr;
}

class HeadlessRaceTest : public setupfx::SetupFixture {
protected:
    VelmoraHeadlessRace::Result Race(long long seed) {
        ResetWorld();
        engine::Engine world;
        return VelmoraHeadlessRace::Run(world, AutopilotRace("03-sunny_coast", 2, seed));
    }
};

// Six cars, the player's at the autopilot, finish a career race; the same seed gives the same standings.
TEST_F(HeadlessRaceTest, AutopilotRaceOfSixFinishesAndRepeats) {
    engine::LogCapture log;
    const auto first = Race(11);
    ASSERT_TRUE(first.ok) << first.error;
    ExpectNoErrors(log);
    ASSERT_EQ(first.standings.size(), 6u);
    int players = 0;
    for (size_t i = 0; i < first.standings.size(); ++i) {
        const auto& s = first.standings[i];
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(s.finished);
        EXPECT_EQ(s.place, static_cast<int>(i) + 1);
        EXPECT_GT(s.bestLap, 0.0f);
        EXPECT_GE(s.raceTime, s.bestLap * 2.0f - 1e-3f);
        if (i > 0) {
            EXPECT_GE(s.raceTime, first.standings[i - 1].raceTime);
        }
        players += s.name == "Player";
    }
    EXPECT_EQ(players, 1);
    EXPECT_EQ(first.laps, 2);

    const auto second = Race(11);
    ASSERT_TRUE(second.ok) << second.error;
    ASSERT_EQ(second.standings.size(), first.standings.size());
    for (size_t i = 0; i < first.standings.size(); ++i) {
        EXPECT_EQ(second.standings[i].name, first.standings[i].name);
        EXPECT_EQ(second.standings[i].car, first.standings[i].car);
        EXPECT_FLOAT_EQ(second.standings[i].raceTime, first.standings[i].raceTime);
    }
    EXPECT_EQ(second.frames, first.frames);

    const std::string json = VelmoraHeadlessRace::ToJson(first);
    for (const char* key : {"\"track\":\"03-sunny_coast\"", "\"seed\":11", "\"laps\":2", "\"simulated_seconds\"",
                            "\"wall_seconds\"", "\"frames\"", "\"place\":1", "\"racer\"", "\"car\"", "\"finished\":true",
                            "\"race_time\"", "\"best_lap\""})
        EXPECT_NE(json.find(key), std::string::npos) << key;
}

// On the shipped tutorial track the autopilot drives at the keys only: it goes on from every lesson, and the
// player's car takes boosters from the pads and fires them with space (the player's car never gets the
// opponents' firing rules, so a fired booster went through the booster button).
TEST_F(HeadlessRaceTest, ThePlayersCarPicksUpBoostersAndFiresThemAtItsKeys) {
    engine::LogCapture log;
    engine::Engine world;
    const auto result = VelmoraHeadlessRace::Run(world, AutopilotRace("01-tutorial", 1, 4));
    ASSERT_TRUE(result.ok) << result.error;
    ExpectNoErrors(log);
    const VelmoraHeadlessRace::Standing* player = PlayerOf(result);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->finished);
    EXPECT_GE(player->boostersPicked, 1);
    EXPECT_GE(player->boostersFired, 1);
    const std::string json = VelmoraHeadlessRace::ToJson(result);
    EXPECT_NE(json.find("\"boosters_picked\""), std::string::npos);
    EXPECT_NE(json.find("\"boosters_fired\""), std::string::npos);
}

// With the platform naming a phone the race builds the touch scheme the settings choose; the autopilot then
// drives with fingers on its zones, pads or wheel and taps the booster button, and every scheme gets the
// player round within twice the winner's time.
TEST_F(HeadlessRaceTest, OnAPhoneEveryTouchSchemeDrivesTheCarRound) {
    engine::InstallSettings::Set("platform", "android");
    using Type = velmora::SettingData::ControlType;
    for (Type scheme : {Type::Touch, Type::SteeringWheel, Type::Joystick}) {
        SCOPED_TRACE(velmora::SettingData::ControlTypeName(scheme));
        ResetWorld();
        velmora::SettingManager::data().control = scheme;
        velmora::SettingManager::instance().flush();  // the race reads its settings from the store
        engine::LogCapture log;
        engine::Engine world;
        engine::UiModule ui;  // the touch zones are where the layout puts them
        world.AddModule(&ui);
        const auto result = VelmoraHeadlessRace::Run(world, AutopilotRace("01-tutorial", 2, 9));
        world.RemoveModule(&ui);
        ASSERT_TRUE(result.ok) << result.error;
        ExpectNoErrors(log);
        float winner = 1e9f;
        for (const auto& s : result.standings)
            if (s.finished) winner = std::min(winner, s.raceTime);
        const VelmoraHeadlessRace::Standing* player = PlayerOf(result);
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->finished);
        EXPECT_LE(player->raceTime, 2.0f * winner);
        EXPECT_GE(player->boostersFired, 1) << player->boostersPicked << " picked up";
    }
    engine::InstallSettings::Set("platform", "desktop");
}

// The authored scenes carry their own race level: six cars race a lap on them with nothing logged as an error.
class AuthoredSceneRaceTest : public setupfx::SetupFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(AuthoredSceneRaceTest, AutopilotLapOfSixFinishes) {
    engine::LogCapture log;
    engine::Engine world;
    const auto result = VelmoraHeadlessRace::Run(world, AutopilotRace(GetParam(), 1, 7));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(result.builtInCode);
    ExpectNoErrors(log);
    ASSERT_EQ(result.standings.size(), 6u);
    for (const auto& s : result.standings) {
        EXPECT_TRUE(s.finished) << s.name << " in " << s.car;
        // One start for race and lap clocks alike: a one-lap race lasts its lap.
        EXPECT_FLOAT_EQ(s.raceTime, s.bestLap) << s.name;
    }
}

using race_test::CampaignScenes;

// Test names may hold only letters, digits and underscores, so other characters of the track name
// become underscores.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Campaign, AuthoredSceneRaceTest, ::testing::ValuesIn(CampaignScenes()), TestName);

// A wrong name comes back as a failed result whose text repeats the name; it does not throw.
TEST_F(HeadlessRaceTest, UnknownTrackIsAnError) {
    engine::Engine world;
    VelmoraHeadlessRace::Options o;
    o.track = "no-such-track";
    const auto result = VelmoraHeadlessRace::Run(world, o);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("no-such-track"), std::string::npos);
}

}  // namespace
