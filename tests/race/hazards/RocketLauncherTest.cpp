/*
 * Checks when a rocket launcher fires, at whom, and when it stops, and that its support turns only
 * while in view. A hook takes the place of the launch and records each shot with its rocket,
 * target, time and position. A test builds the launcher first, because its support takes a random
 * heading in the first frame, then derives the aim point from it and places racers around that
 * point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HazardFixture.h"
#include "framework/pool/ObjectPool.h"
#include "race/flow/RaceManager.h"
#include "race/hazards/RocketLauncherController.h"

using engine::Vector3;

namespace {

struct Shot {
    engine::GameObject* rocket;
    Car* target;
    float time;
    Vector3 position;
};

class RocketLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        RocketLauncherController::activateRocket = [this](engine::GameObject* rocket, Car* target) {
            shots.push_back({rocket, target, engine::Time::timeSinceLevelLoad(), rocket->transform()->position()});
        };
        auto prefab = engine::GameObject::CreateDetached("Rocket");
        cobrill::ObjectPool::instance()->createRepository(prefab.get(), 0);
        race = engine::GameObject::Create("Race")->AddComponent<RaceManager>();
    }
    // The hook is static and captures this fixture, so it must not outlive the test.
    void TearDown() override { RocketLauncherController::activateRocket = nullptr; }

    /// A launcher with `rockets` childless rockets on its rack, stopped from turning so the aim point holds.
    RocketLauncherController* Launcher(int rockets) {
        engine::GameObject* root = engine::GameObject::Create("RocketLauncher");
        engine::GameObject* support = hazfx::Child(root, "Support");
        engine::GameObject* launcher = hazfx::Child(support, "Launcher", Vector3(0, 1.5f, 0));
        for (int k = 0; k < rockets; ++k)
            rack.push_back(hazfx::Child(launcher, "Rocket_" + std::to_string(k), Vector3(0.5f * k, 0.4f, 0)));
        auto* c = root->AddComponent<RocketLauncherController>();
        engine.Tick(0.02f);  // before the first frame: the support turns at random and the race is found
        c->OnBecameInvisible();
        return c;
    }
    Vector3 Aim(RocketLauncherController* c) {
        // The aim point lies 11 ahead of the support, raised by targetLevel, and holds only while
        // the support keeps still.
        engine::Transform* s = c->_supportTransform.get();
        return s->position() + s->forward() * 11.0f + Vector3::up * c->targetLevel;
    }
    carrig::Rig Racing(const std::string& name, const Vector3& at) {
        carrig::Rig rig = hazfx::SensorCar(name, at);
        // The order of these calls is the race order in which the launcher looks for a target.
        race->racers.push_back(std::make_shared<Racer>(rig.car, name, -1, 1.0f));
        return rig;
    }

    engine::Engine engine;
    RaceManager* race = nullptr;
    std::vector<Shot> shots;
    std::vector<engine::GameObject*> rack;
};

}  // namespace

TEST_F(RocketLauncherTest, FiresAtTheFirstRacerInRaceOrderNearItsAimAndWaitsNineSecondsBetweenShots) {
    RocketLauncherController* launcher = Launcher(3);
    const Vector3 aim = Aim(launcher);
    carrig::Rig leader = Racing("Leader", aim + Vector3(0, 0, 2));
    carrig::Rig second = Racing("Second", aim - Vector3(0, 0, 2));
    Racing("Away", aim + Vector3(30, 0, 0));
    std::swap(race->racers[0], race->racers[1]);  // the race re-sorts its list in place

    // Shots 9 s apart put the third 18 s after the first. RunTo takes 60 frames of just under 0.5
    // s here, and 18 of them are 8.99 s, within the 0.1 s allowed below.
    hazfx::RunTo(engine, 30.0f);
    ASSERT_EQ(shots.size(), 3u);
    for (const Shot& s : shots) EXPECT_EQ(s.target, second.car);
    EXPECT_NEAR(shots[1].time - shots[0].time, 9.0f, 0.1f);
    EXPECT_NEAR(shots[2].time - shots[1].time, 9.0f, 0.1f);
    // Each rocket leaves from its own rack entry, which is then hidden.
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(Vector3::Distance(shots[k].position, rack[k]->transform()->position()), 0.0f, 1e-4f);
        EXPECT_FALSE(rack[k]->activeSelf());
    }
    // The empty launcher stops calling.
    EXPECT_FALSE(launcher->IsInvoking("updateInvoker"));
    EXPECT_EQ(launcher->_rocketIndex, 4);
}

TEST_F(RocketLauncherTest, AnEmptyRackNeverFiresAndACarOffTheAimIsLeftAlone) {
    RocketLauncherController* empty = Launcher(0);
    // The car stands exactly on the aim, so only the lack of rockets can hold back a shot.
    Racing("Parked", Aim(empty));
    hazfx::RunTo(engine, 3.0f);
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(empty->IsInvoking("updateInvoker"));

    RocketLauncherController* loaded = Launcher(2);
    // Both launchers stand at the origin, so the parked racer could be near the new aim as well.
    // Clearing the list leaves the wide car, 6.5 off the aim, as the only candidate.
    race->racers.clear();
    Racing("Wide", Aim(loaded) + Vector3(6.5f, 0, 0));
    hazfx::RunTo(engine, 8.0f);
    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(loaded->IsInvoking("updateInvoker"));
}

TEST_F(RocketLauncherTest, TheSupportTurnsOnlyWhileTheLauncherIsSeen) {
    RocketLauncherController* launcher = Launcher(1);
    engine::Transform* support = launcher->_supportTransform.get();
    const Vector3 before = support->forward();
    engine.RunFrames(50, 0.02f);
    EXPECT_NEAR(Vector3::Angle(before, support->forward()), 0.0f, 1e-3f);
    launcher->OnBecameVisible();
    engine.RunFrames(50, 0.02f);
    // 50 frames are 1 s, so the support turns at 25 degrees a second. One frame is 0.5 degrees,
    // which is also the tolerance.
    EXPECT_NEAR(Vector3::Angle(before, support->forward()), 25.0f, 0.5f);
}
