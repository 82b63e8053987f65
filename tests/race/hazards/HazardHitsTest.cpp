/*
 * Puts saw blades and propeller zones next to parked sensor cars and checks what reaches the car:
 * cuts and lost health from a blade, a ConstantForce from a zone. Each test builds its engine
 * first, places the objects, then steps the clock and reads the car's state. The cars do not move
 * by themselves, so the positions a test sets decide who is in reach.
 */
#include <gtest/gtest.h>

#include "HazardFixture.h"
#include "engine/physics/ConstantForce.h"
#include "race/hazards/PropellerController.h"
#include "race/hazards/SawBladeController.h"

using engine::Vector3;

TEST(HazardHitsTest, ACarInsideASawBladesReachIsCutEveryQuarterSecondUntilItExplodes) {
    engine::Engine engine;
    carrig::Rig rig = hazfx::SensorCar("Sawn", Vector3(0, 0, 0));  // robustness 1: one cube a hit
    engine::GameObject* blade = engine::GameObject::Create("SawBlade");
    blade->transform()->SetPosition(Vector3(1.5f, 0.5f, 0));
    blade->AddComponent<Obstacle>()->radius = 2.0f;
    blade->AddComponent<SawBladeController>()->_layerMask = 1;  // the cars' layer 0

    struct Counter {
        int hits = 0;
        void OnHit(Car*, Vector3) { ++hits; }
    } counter;
    rig.car->OnHit.Add(&counter, &Counter::OnHit);
    const int full = rig.car->GetHealth();
    // The sample times avoid the quarter-second marks, so no check falls on a cut: 0.3 s is past
    // 0.25 only, while 1.05 s is past 0.25, 0.5, 0.75 and 1.0, hence four hits.
    struct Step {
        float t;
        int hits;
    } steps[] = {{0.2f, 0}, {0.3f, 1}, {0.55f, 2}, {1.05f, 4}};
    for (const Step& s : steps) {
        hazfx::RunTo(engine, s.t);
        EXPECT_EQ(counter.hits, s.hits) << "at " << s.t;
    }
    EXPECT_LT(rig.car->GetHealth(), full);
    // A cut that would leave fewer than 18 of the 40 cubes explodes the car instead.
    int hitsBeforeExplosion = -1;
    // 500 frames of 0.02 s are 10 s, room for about 40 more cuts, while 22 in all bring 40 cubes
    // down to 18. If the car never explodes, the count stays at -1 and the next check fails.
    for (int frame = 0; frame < 500 && hitsBeforeExplosion < 0; ++frame) {
        engine.Tick(0.02f);
        if (rig.car->isDestroyed) hitsBeforeExplosion = counter.hits;
    }
    EXPECT_GT(hitsBeforeExplosion, 10);
    EXPECT_LE(rig.car->GetHealth(), 22);
    // The counter is declared after the engine and so destroyed before it; the car has to let go
    // of it first.
    rig.car->OnHit.Remove(&counter, &Counter::OnHit);
}

// The cars stand 30 apart, so each blade has one candidate. The first is 6 away with a reach of 2;
// the second is right at its car but masks layer 9 alone. A blade that did reach would cut four
// times in 1.1 s.
TEST(HazardHitsTest, ASawBladeLeavesCarsOutsideItsReachOrLayersAlone) {
    engine::Engine engine;
    carrig::Rig far = hazfx::SensorCar("Far", Vector3(0, 0, 0));
    carrig::Rig masked = hazfx::SensorCar("Masked", Vector3(30, 0, 0));
    engine::GameObject* a = engine::GameObject::Create("FarBlade");
    a->transform()->SetPosition(Vector3(0, 0.5f, 6));
    a->AddComponent<Obstacle>()->radius = 2.0f;
    a->AddComponent<SawBladeController>()->_layerMask = 1;
    engine::GameObject* b = engine::GameObject::Create("MaskedBlade");
    b->transform()->SetPosition(Vector3(30, 0.5f, 0));
    b->AddComponent<Obstacle>()->radius = 2.0f;
    b->AddComponent<SawBladeController>()->_layerMask = 1 << 9;
    hazfx::RunTo(engine, 1.1f);
    EXPECT_EQ(far.car->GetHealth(), far.car->GetMaxHealth());
    EXPECT_EQ(masked.car->GetHealth(), masked.car->GetMaxHealth());
}

namespace {
PropellerController* Zone(const std::string& name, const Vector3& at, const Vector3& forward) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->transform()->SetForward(forward);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(10, 10, 10));
    box->SetIsTrigger(true);
    return go->AddComponent<PropellerController>();
}
}  // namespace

// The boxes are 10 wide, so North spans x from -5 to 5 and East from 1 to 11: x = -3 is in North
// alone, x = 2 in both.
TEST(HazardHitsTest, APropellerPushesACarInItsZoneAndTheFirstPushWinsWhereZonesOverlap) {
    engine::Engine engine;
    carrig::Rig rig = hazfx::SensorCar("Blown", Vector3(0, 0, 40));
    Zone("North", Vector3(0, 0, 0), Vector3::forward);
    Zone("East", Vector3(6, 0, 0), Vector3::right)->_force = 50.0f;
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(rig.root->GetComponent<engine::ConstantForce>(), nullptr);

    // Into the north zone only: pushed against its forward axis.
    rig.root->transform()->SetPosition(Vector3(-3, 0, 0));
    engine.RunFrames(3, 0.02f);
    auto* push = rig.root->GetComponent<engine::ConstantForce>();
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->force, Vector3(0, 0, -100));

    // Into the overlap as well: still the one push.
    rig.root->transform()->SetPosition(Vector3(2, 0, 0));
    engine.RunFrames(3, 0.02f);
    // East would push with 50 along -x, so an unchanged force shows that it neither adds to the
    // first push nor overwrites it.
    EXPECT_EQ(rig.root->GetComponents<engine::ConstantForce>().size(), 1u);
    EXPECT_EQ(rig.root->GetComponent<engine::ConstantForce>()->force, Vector3(0, 0, -100));

    // Out of both: the push is gone by the next step and the car coasts.
    rig.root->transform()->SetPosition(Vector3(0, 0, 12));
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(rig.root->GetComponent<engine::ConstantForce>(), nullptr);
}
