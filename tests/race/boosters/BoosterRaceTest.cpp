/*
 * Runs a whole six-car autopilot race with action pads laid along the track and checks that every
 * car finishes and nothing logs an error. The pads get in through the static createActions hook:
 * the test replaces it with a lambda that does the normal setup and then places pads on the loaded
 * level's path.
 */
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "race/boosters/ActionFactory.h"
#include "race/boosters/BoosterActionController.h"
#include "race/boosters/BoostersContent.h"
#include "race/flow/Velmora.h"
#include "race/flow/VelmoraHeadlessRace.h"
#include "race/setup/SetupFixture.h"

namespace {

// Opponents firing weapons from the pads must not keep the race from finishing.
class BoosterRaceTest : public setupfx::SetupFixture {
protected:
    void SetUp() override {
        SetupFixture::SetUp();
        velmora::BoostersContent::Register();
    }
    void TearDown() override {
        // The hook is static and outlives the test, while the test's lambda refers to a local
        // vector, so the plain version must be put back.
        velmora::Velmora::createActions = [] { ActionFactory::create(); };
        SetupFixture::TearDown();
    }
};

TEST_F(BoosterRaceTest, SixCarsFinishALapWithActionPadsOnEveryFewWaypoints) {
    std::vector<engine::Ref<BoosterActionController>> pads;
    velmora::Velmora::createActions = [&pads] {
        ActionFactory::create();
        engine::GameObject* path = engine::GameObject::Find("Level/Path");
        engine::GameObject* level = engine::GameObject::Find("Level");
        auto prefab = engine::Resources::Load<engine::GameObject>("templates/Boosters/BoosterAction");
        if (path == nullptr || level == nullptr || !prefab) return;
        const auto& points = path->transform()->children();
        // Takes every fourth waypoint from the fourth on: indices 3, 7, 11 and so on.
        for (size_t i = 3; i < points.size(); i += 4) {
            engine::GameObject* pad = engine::Object::Instantiate(prefab.get(), level->transform());
            pad->transform()->SetPosition(points[i]->position());
            pads.emplace_back(pad->GetComponent<BoosterActionController>());
        }
    };
    engine::LogCapture log;
    engine::Engine world;
    velmora::VelmoraHeadlessRace::Options o;
    o.track = "03-sunny_coast";
    o.laps = 1;
    o.seed = 5;
    o.autopilot = true;
    const auto result = velmora::VelmoraHeadlessRace::Run(world, o);
    ASSERT_TRUE(result.ok) << result.error;
    // Shows that the hook really placed pads, since its early return leaves the list empty. Six
    // pads need at least 24 waypoints, the sixth being at index 23.
    EXPECT_GT(pads.size(), 5u);
    EXPECT_EQ(log.count(engine::LogLevel::Error) + log.count(engine::LogLevel::Exception), 0)
        << (log.messages(engine::LogLevel::Error).empty() ? "" : log.messages(engine::LogLevel::Error).front());
    ASSERT_EQ(result.standings.size(), 6u);
    for (const auto& s : result.standings) EXPECT_TRUE(s.finished) << s.name << " in " << s.car;
}

}  // namespace
