#include <numbers>

#include "BoosterFixture.h"
#include "engine/content/Resources.h"
#include "engine/physics/Collider.h"
#include "race/boosters/BoosterActionController.h"
#include "race/boosters/BoosterRepairController.h"
#include "race/boosters/BoosterSpeedDownController.h"
#include "race/boosters/BoosterSpeedUpController.h"
#include "race/boosters/CollectableBlueprint.h"
#include "race/boosters/CollectableCapController.h"

using engine::Vector3;

namespace {

class PickupTest : public boostfx::BoosterFixture {
protected:
    void SetUp() override {
        BoosterFixture::SetUp();
        Pools();
    }
    template <class T>
    T* Pad(const std::string& templateName, Vector3 position) {
        auto prefab = engine::Resources::Load<engine::GameObject>("templates/Boosters/" + templateName);
        EXPECT_TRUE(prefab) << templateName;
        if (!prefab) return nullptr;
        engine::GameObject* go = engine::Object::Instantiate(prefab.get(), position, engine::Quaternion::identity);
        return go->GetComponent<T>();
    }
    static engine::Collider* Body(boostfx::Racing& r) { return r.car->_collider.get(); }
    /// Race time of every car; the per-car cooldown reads it.
    void RaceTime(float t) {
        for (auto& c : cars) c->racer->allRaceTime = t;
    }
};

// One car takes one action pad per second of race time, whichever pad; another car may take the next at once.
TEST_F(PickupTest, ActionPadCooldownFullSlotAndRecharge) {
    auto* first = Pad<BoosterActionController>("BoosterAction", {50, 0, 0});
    auto* second = Pad<BoosterActionController>("BoosterAction", {60, 0, 0});
    ASSERT_TRUE(first && second);
    first->_actionName = second->_actionName = "RocketAction";
    boostfx::Racing& a = MakeCar("a", {0, 0, 0});
    boostfx::Racing& b = MakeCar("b", {10, 0, 0});
    Steps(1);  // charged from the first frame on
    RaceTime(5.0f);
    first->OnTriggerEnter(Body(a));
    ASSERT_NE(a.car->actionBooster(), nullptr);
    EXPECT_EQ(a.car->actionBooster()->gameObject()->name(), "RocketAction");
    EXPECT_FALSE(first->_obstacle->active);
    a.car->RemoveActionBooster();
    RaceTime(6.0f);  // exactly 1 s later: still refused
    second->OnTriggerEnter(Body(a));
    EXPECT_EQ(a.car->actionBooster(), nullptr);
    EXPECT_TRUE(second->isCharged());  // a refused car does not spend the pad
    second->OnTriggerEnter(Body(b));
    EXPECT_NE(b.car->actionBooster(), nullptr);

    // A full slot spends the pad for nothing; 2.5 s later it gives again.
    int soundsOnly = 0;
    b.car->OnAddBooster.Add([&](bool added) { soundsOnly += !added; });
    RaceTime(8.0f);
    Seconds(2.6f);
    EXPECT_TRUE(first->isCharged());
    first->OnTriggerEnter(Body(b));
    EXPECT_EQ(soundsOnly, 1);
    EXPECT_FALSE(first->isCharged());
    EXPECT_FALSE(first->_obstacle->active);
    RaceTime(10.0f);
    first->OnTriggerEnter(Body(a));
    EXPECT_EQ(a.car->actionBooster(), nullptr);  // not yet recharged
    Seconds(2.6f);
    EXPECT_TRUE(first->_obstacle->active);
    first->OnTriggerEnter(Body(a));
    EXPECT_NE(a.car->actionBooster(), nullptr);
}

// Repair, speed-up and slow-down pads act on any car, once per second of race time per car and kind.
TEST_F(PickupTest, RepairSpeedUpAndSlowDownPadsWithTheirOwnCooldowns) {
    auto* repair = Pad<BoosterRepairController>("BoosterRepair", {50, 0, 0});
    auto* up = Pad<BoosterSpeedUpController>("BoosterSpeedUp", {60, 0, 0});
    auto* down = Pad<BoosterSpeedDownController>("BoosterSpeedDown", {70, 0, 0});
    ASSERT_TRUE(repair && up && down);
    boostfx::Racing& r = MakeCar("r", {0, 0, 0}, 0, 0);
    int bursts = 0;
    r.car->OnNitro.Add([&](bool on) { bursts += on; });
    r.rig.body->hit(r.position() + Vector3(5, 1, 0), Vector3::left, 20);
    const int damaged = r.car->GetHealth();
    RaceTime(3.0f);
    repair->OnTriggerEnter(Body(r));
    EXPECT_EQ(r.car->GetHealth(), damaged + 10);
    repair->OnTriggerEnter(Body(r));
    EXPECT_EQ(r.car->GetHealth(), damaged + 10);
    up->OnTriggerEnter(Body(r));  // another kind is not held back
    down->OnTriggerEnter(Body(r));
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(r.slowDowns, 1);
    RaceTime(4.01f);
    up->OnTriggerEnter(Body(r));
    repair->OnTriggerEnter(Body(r));
    EXPECT_EQ(bursts, 2);
    EXPECT_EQ(r.car->GetHealth(), damaged + 20);
}

// Only the player's car collects, once; an opponent, or the player after the finish, passes through.
TEST_F(PickupTest, CapsAreForThePlayerOnly) {
    auto* cap = Pad<CollectableCapController>("CollectableCap", {50, 0, 0});
    ASSERT_NE(cap, nullptr);
    int collected = 0;
    cap->OnCollectItem.Add([&](RaceManagerCap*) { ++collected; });
    boostfx::Racing& opponent = MakeCar("ai", {0, 0, 0});
    boostfx::Racing& player = MakeCar("player", {10, 0, 0}, 0, 0);
    cap->OnTriggerEnter(Body(opponent));
    EXPECT_EQ(collected, 0);
    player.ai->isPlayer = false;  // finished
    cap->OnTriggerEnter(Body(player));
    EXPECT_EQ(collected, 0);
    player.ai->isPlayer = true;
    cap->OnTriggerEnter(Body(player));
    cap->Collect();
    EXPECT_EQ(collected, 1);
    EXPECT_TRUE(cap->isCollected());
    EXPECT_FALSE(cap->_collider->enabled());
}

// A blueprint with only the right-outer lane lays caps on line 3's placeholders, with phases k π/5.
TEST_F(PickupTest, BlueprintFillsOnlyItsEnabledLanes) {
    engine::Engine::current().BeginCreationBatch();
    engine::GameObject* root = engine::GameObject::Create("Blueprint");
    root->transform()->SetPosition(Vector3(100, 0, 0));
    root->transform()->SetRotation(engine::Quaternion::AngleAxis(90, Vector3::up));
    auto* blueprint = root->AddComponent<CollectableBlueprint>();
    blueprint->_collectableItemTemplate = engine::Resources::Load<engine::GameObject>("templates/Boosters/CollectableCap");
    for (int lane = 0; lane < 4; ++lane) {
        engine::GameObject* line = engine::GameObject::Create("Line" + std::to_string(lane), root->transform());
        auto* l = line->AddComponent<CollectableBlueprintLine>();
        for (int k = 0; k < 3; ++k) {
            engine::GameObject* p = engine::GameObject::Create("P", line->transform());
            p->transform()->SetLocalPosition(Vector3(-4.5f + 3.0f * lane, 0, 5.0f * k));
            l->_items.emplace_back(p->transform());
        }
        blueprint->_placeHolders.emplace_back(l);
    }
    blueprint->_rightOuter = true;
    engine::Engine::current().EndCreationBatch();

    const auto caps = root->GetComponentsInChildren<CollectableCapController>();
    ASSERT_EQ(caps.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const Vector3 expected = blueprint->_placeHolders[3]->Items()[static_cast<size_t>(k)]->position();
        EXPECT_LT(Vector3::Distance(caps[static_cast<size_t>(k)]->transform()->position(), expected), 1e-3f);
        EXPECT_NEAR(caps[static_cast<size_t>(k)]->AnimPhase(), k * std::numbers::pi_v<float> / 5.0f, 1e-6f);
    }
}

}  // namespace
