/*
 * Measures how a car of exactly 100 cubes loses, regains and reports its health, so that one cube
 * is one point. Hits, explosions, repairs and contacts are called directly on the car, and the
 * fixture counts the events it raises in return. An explosion starts a chain: the car is a wreck,
 * waits its turn, raises the restore event, and drives again a second later. Tests follow that
 * chain by waiting in frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "fixtures/race/vehicles/CarRig.h"
#include "fixtures/race/vehicles/FakeAction.h"
#include "race/flow/Racer.h"

using engine::Vector3;

namespace {

// The path and distance methods are stubs, since the contact test needs only a driver whose
// isPlayer flag it can set.
class PlayerDriver : public RaceManagerDriver {
    ENGINE_COMPONENT(PlayerDriver)
public:
    void SetPath(const velmora::WaypointList&, velmora::Waypoint*) override {}
    void SetWaypointIndex(int) override {}
    float DistToEndLap() override { return 0; }
    float DistToEndLap(int) override { return 0; }
    void DisaleAIControl() override {}
};

// The block of 5 by 4 by 5 cells gives the 100 cubes. The handlers capture this, so the fixture
// must stay where it was constructed and not be copied.
struct HundredCubes {
    engine::Engine engine;
    carrig::Rig rig;
    int hits = 0, destroyed = 0, restored = 0;
    HundredCubes() {
        carrig::Options o;
        o.cells = carrig::Block(5, 4, 5);
        o.useGravity = false;
        rig = carrig::BuildCar("Hundred", o);
        engine.Tick(0.02f);  // neighbours are counted before the first frame
        rig.car->OnHit.Add([this](Car*, Vector3) { ++hits; });
        rig.car->OnDestroy.Add([this](Car*) { ++destroyed; });
        rig.car->OnRestore.Add([this](RaceManagerCar*) { ++restored; });
    }
    Vector3 Side() const { return rig.root->transform()->position() + Vector3(5, 1, 0); }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.96 s is 48 frames.
    void Wait(float seconds) { engine.RunFrames(static_cast<int>(seconds * 50 + 0.5f), 0.02f); }
};

struct DamageCase {
    const char* name;
    int missingBefore;
    float robustness;
    float power;
    bool shield;
    int expectedLost;  // -1: explodes
    int expectedHits;
};

// The rows agree with a loss of 1 + 12 * (power / 25) * (1 - robustness), with power capped at 25,
// robustness at 1, and halves rounded to even. For example, 3.125 against robustness 0 gives 2.5,
// so 2 cubes, and 9.375 gives 5.5, so 6. A hit that would leave fewer than 45 cubes explodes the
// car instead, and then no hit event is raised.
TEST(CarDamageTest, HitPowerRobustnessRoundingAndTheExplosionThreshold) {
    const DamageCase cases[] = {
        {"below the least power", 0, 1, 1.74f, false, 0, 0},
        {"least power, toughest car", 0, 1, 1.75f, false, 1, 1},
        {"full power, weakest car", 0, 0.05f, 25, false, 12, 1},
        {"rubber band beyond tough", 0, 1.25f, 25, false, 1, 1},
        {"power above the cap", 0, 0.5f, 40, false, 7, 1},
        {"2.5 rounds to even", 0, 0, 3.125f, false, 2, 1},
        {"5.5 rounds to even", 0, 0, 9.375f, false, 6, 1},
        {"half left, 6 would leave 44", 50, 0, 25.0f * 5 / 12, false, -1, 0},
        {"half left, 5 leave 45", 50, 0, 25.0f * 4 / 12, false, 5, 1},
        {"shielded", 0, 0, 25, true, 0, 0},
    };
    for (const DamageCase& c : cases) {
        HundredCubes f;
        Car* car = f.rig.car;
        // This takes cubes off the body directly, which raises no hit event on the car, so the
        // count still starts at 0.
        if (c.missingBefore > 0) f.rig.body->hit(f.Side(), Vector3::right, c.missingBefore);
        car->robustness = c.robustness;
        if (c.shield) {
            auto* shield = f.rig.root->AddComponent<carrig::FakeAction>();
            shield->shield = shield->activated = true;
            car->_boosterAction = shield;
        }
        const int before = car->GetHealth();
        car->Hit(f.Side(), Vector3::left * c.power);
        EXPECT_EQ(f.hits, c.expectedHits) << c.name;
        if (c.expectedLost < 0) {
            EXPECT_TRUE(car->isDestroyed) << c.name;
            EXPECT_EQ(car->GetHealth(), 0) << c.name;
        } else {
            EXPECT_FALSE(car->isDestroyed) << c.name;
            EXPECT_EQ(before - car->GetHealth(), c.expectedLost) << c.name;
        }
    }
}

// An active shield stops the explosion itself, not just its damage. Once the car is a wreck, a hit
// still raises its event, but health stays at 0 and the body stays kinematic.
TEST(CarDamageTest, ShieldTurnsAwayAnExplosionAndAWreckOnlyReportsHits) {
    HundredCubes f;
    auto* shield = f.rig.root->AddComponent<carrig::FakeAction>();
    shield->shield = shield->activated = true;
    f.rig.car->_boosterAction = shield;
    f.rig.car->Explode();
    EXPECT_FALSE(f.rig.car->isDestroyed);
    EXPECT_EQ(f.destroyed, 0);

    shield->activated = false;
    f.rig.car->Explode();
    ASSERT_TRUE(f.rig.car->isDestroyed);
    f.rig.car->Hit(f.Side(), Vector3::left * 25);
    EXPECT_EQ(f.hits, 1);
    EXPECT_EQ(f.rig.car->GetHealth(), 0);
    EXPECT_TRUE(f.rig.rb->isKinematic());
    EXPECT_FALSE(f.rig.car->active);
}

TEST(CarDamageTest, ASecondExplosionOfAWreckIsIgnored) {
    HundredCubes f;
    auto* manager = VehicleParticleManager::instance();
    f.rig.car->Explode();
    f.rig.car->Explode();
    EXPECT_EQ(f.destroyed, 1);
    EXPECT_EQ(manager->_spareList.size(), 6u);  // two driver parts, four wheels
    // Three seconds cover the wait of 1.75 s and the further second until the car drives. The
    // shift of 0.75 is the one for the next wait, 1.75 + 0.75 = 2.5 s; had the second call
    // counted, it would have moved on again.
    f.Wait(3.0f);
    EXPECT_EQ(f.restored, 1);
    EXPECT_FALSE(f.rig.car->isDestroyed);
    EXPECT_TRUE(manager->_spareList.empty());
    EXPECT_TRUE(manager->_particleList.empty());
    EXPECT_EQ(f.rig.car->GetHealth(), 100);
    EXPECT_FLOAT_EQ(DestructibleVehicle::_delayShift, 0.75f);
}

TEST(CarDamageTest, ExplosionsWaitInTurnAndTheCarDrivesAgainASecondLater) {
    HundredCubes f;
    Car* car = f.rig.car;
    // Successive explosions wait for different times and the fourth repeats the first. Each round
    // checks just before and just after the wait, then does the same for the second that follows:
    // still a wreck after 0.9 s, driving after 1.02 s.
    for (float wait : {1.75f, 2.5f, 1.0f, 1.75f}) {
        const int before = f.restored;
        car->Explode();
        f.Wait(wait - 0.04f);
        EXPECT_EQ(f.restored, before) << wait;
        // Waits end on the first frame at or past their time.
        f.Wait(0.08f);
        EXPECT_EQ(f.restored, before + 1) << wait;
        EXPECT_TRUE(car->isDestroyed);
        f.Wait(0.9f);
        EXPECT_TRUE(car->isDestroyed) << wait;
        f.Wait(0.12f);
        EXPECT_FALSE(car->isDestroyed) << wait;
        EXPECT_FALSE(f.rig.rb->isKinematic());
        EXPECT_TRUE(car->active);
    }
}

// With control disabled, the car comes back whole but raises no restore event.
TEST(CarDamageTest, AtTheFinishTheCarReassemblesWhereItStandsWithoutRestoreEvent) {
    HundredCubes f;
    f.rig.car->DisableControl();
    f.rig.car->Explode();
    f.Wait(3.5f);
    EXPECT_EQ(f.restored, 0);
    EXPECT_FALSE(f.rig.car->isDestroyed);
    EXPECT_EQ(f.rig.car->GetHealth(), 100);
}

TEST(CarDamageTest, RepairPutsBackOnlyWhatIsMissing) {
    HundredCubes f;
    int repaired = 0;
    f.rig.car->OnRepair.Add([&] { ++repaired; });
    f.rig.body->hit(f.Side(), Vector3::right, 4);
    // Ten are offered and four are missing, so health stops at 100. The empty particle list shows
    // that the four loose cubes were taken back as well.
    f.rig.car->AdjHealth(10);
    EXPECT_EQ(repaired, 1);
    EXPECT_EQ(f.rig.car->GetHealth(), 100);
    EXPECT_TRUE(VehicleParticleManager::instance()->_particleList.empty());
    f.rig.car->AdjHealth(10);  // nothing missing: no extraction is asked for
    EXPECT_EQ(repaired, 2);
}

struct ContactCase {
    const char* name;
    const char* tag;
    Vector3 impulse;
    bool explodes;
    float minPower, maxPower;
};

// The collision is filled in by hand and passed straight to the car. An impulse of 100 raises no
// hit, so the power stays 0, and a huge one is held at 30. The locomotive explodes the car with an
// impulse of 1, so there the tag decides and not the force.
TEST(CarDamageTest, CollisionReactionHitsWithTheImpulseAndLocomotivesExplode) {
    const ContactCase cases[] = {
        {"light contact", "Untagged", Vector3(0, 0, -100), false, 0, 0},
        {"hard contact", "Untagged", Vector3(0, 0, -1000), false, 9.2f, 12.9f},
        {"capped", "Untagged", Vector3(0, 0, -100000), false, 30, 30},
        {"locomotive", "Locomotive", Vector3(0, 0, -1), true, 0, 0},
    };
    for (const ContactCase& c : cases) {
        HundredCubes f;
        auto* driver = f.rig.root->AddComponent<PlayerDriver>();
        driver->isPlayer = true;
        f.rig.car->racer = std::make_shared<Racer>(f.rig.car, "P", 0, 1.0f);
        f.rig.car->racer->RacerAchievements = std::make_shared<RacerAchievements>();
        // Set beforehand so that the test can see it cleared: being struck by a locomotive cancels
        // the near miss, and the other contacts leave it set.
        f.rig.car->racer->RacerAchievements->locomotiveNearMissFlag = true;
        engine::GameObject* other = engine::GameObject::Create("Other");
        other->SetTag(c.tag);
        auto* collider = other->AddComponent<engine::BoxCollider>();
        float power = 0;
        f.rig.car->OnHit.Add([&](Car*, Vector3 d) { power = d.magnitude(); });
        engine::Collision collision;
        collision.collider = collider;
        collision.gameObject = other;
        collision.impulse = c.impulse;
        collision.contacts.push_back({f.Side(), Vector3::right, 0});
        f.rig.car->CollisionReaction(collision);
        EXPECT_EQ(f.rig.car->isDestroyed, c.explodes) << c.name;
        EXPECT_EQ(f.rig.car->racer->RacerAchievements->locomotiveNearMissFlag, !c.explodes) << c.name;
        EXPECT_GE(power, c.minPower - 1e-3f) << c.name;
        EXPECT_LE(power, c.maxPower + 1e-3f) << c.name;
    }
}

}  // namespace
