#include <map>

#include "BoosterFixture.h"
#include "data/GlobalSettings.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "framework/pool/ObjectPool.h"
#include "race/boosters/AIBehaviour.h"
#include "race/boosters/EMPAction.h"
#include "race/boosters/ElectricRayAction.h"
#include "race/boosters/MineAction.h"
#include "race/boosters/RocketAction.h"
#include "race/boosters/ShieldAction.h"

using engine::Vector3;

namespace {

class BoosterFrameworkTest : public boostfx::BoosterFixture {};

// A new race level rebuilds the pick list over pools that may still exist: no "already defined", and the
// weights of the table hold.
TEST_F(BoosterFrameworkTest, PickListOf140WithTheTableWeightsSurvivesASecondCreate) {
    engine::LogCapture log;
    Pools();
    Pools();
    EXPECT_EQ(log.count(engine::LogLevel::Error) + log.count(engine::LogLevel::Exception), 0);
    ASSERT_EQ(ActionFactory::_actionProbabilityList.size(), 140u);
    std::map<std::string, int> counts;
    for (const auto& n : ActionFactory::_actionProbabilityList) ++counts[n];
    EXPECT_EQ(counts["SpeedUpAction"], 25);
    EXPECT_EQ(counts["ElectricRayAction"], 10);
    for (const char* n : {"BombAction", "EMPAction", "IceBallAction", "MineAction", "RocketAction", "RepairAction", "ShieldAction"})
        EXPECT_EQ(counts[n], 15) << n;
    for (const char* n : {"BombAction", "SpeedUpAction", "Rocket", "IceBall", "IceBlock"})
        EXPECT_TRUE(cobrill::ObjectPool::hasInstance(n)) << n;
    EXPECT_EQ(ActionFactory::getBoosterQuantity("SpeedUpAction"), 2);
    EXPECT_THROW(ActionFactory::getBoosterQuantity("NoSuchAction"), std::out_of_range);
}

struct RuleCase {
    const char* booster;
    float along;  // where the crowd stands: + ahead, - behind
    int crowd;
    float firesAbove;  // r above this fires, below does not
};

// Each check fires when r × 0.5 plus 0.15 per rigid obstacle in range beats the threshold.
TEST_F(BoosterFrameworkTest, OpponentRulesFireByCrowdingAndRandomNumber) {
    const RuleCase cases[] = {
        {"RocketAction", 15, 0, 0.95f}, {"RocketAction", 15, 1, 0.65f}, {"RocketAction", 15, 2, 0.35f},
        {"RocketAction", 15, 3, 0.05f}, {"RocketAction", -15, 3, 0.95f},  // the crowd behind does not count
        {"IceBallAction", 15, 2, 0.35f}, {"BombAction", -15, 1, 0.65f},  {"BombAction", 15, 3, 0.95f},
        {"MineAction", -15, 0, 0.9f},    {"MineAction", -15, 1, 0.6f},   {"MineAction", -15, 2, 0.3f},
        {"MineAction", -15, 3, 0.0f},   {"ShieldAction", 5, 2, 0.35f},  {"ElectricRayAction", -5, 1, 0.65f},
        {"EMPAction", 5, 3, 0.05f},      {"EMPAction", 13, 3, 0.95f},    // beyond the pulse's 11.5
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(std::string(c.booster) + " crowd " + std::to_string(c.crowd) + " at " + std::to_string(c.along));
        obstacles->clear();
        cars.clear();
        boostfx::Racing& me = MakeCar("me", {0, 0, 0});
        for (int i = 0; i < c.crowd; ++i) MakeCar("other" + std::to_string(i), {-3.0f + 3.0f * i, 0, c.along});
        auto* rule = dynamic_cast<AIBehaviour*>(
            engine::ComponentRegistry::Add(me.rig.root, ActionFactory::getBoosterAIBehaviour(c.booster)));
        ASSERT_NE(rule, nullptr);
        rule->activate(me.car);
        EXPECT_TRUE(rule->test(c.firesAbove + 0.01f));
        if (c.firesAbove > 0.0f) {
            EXPECT_FALSE(rule->test(c.firesAbove - 0.01f));
        }
        rule->deactivate();
        for (auto& car : cars) engine::Object::DestroyImmediate(car->rig.root);
    }
}

TEST_F(BoosterFrameworkTest, RepairRuleGrowsLikelierWithDamage) {
    boostfx::Racing& me = MakeCar("me", {0, 0, 0});
    auto* rule = dynamic_cast<AIBehaviour*>(engine::ComponentRegistry::Add(me.rig.root, "RepairAIBehaviour"));
    rule->activate(me.car);
    const int full = me.car->GetMaxHealth();
    ASSERT_EQ(full, 48);
    EXPECT_FALSE(rule->test(0.94f));  // full health: 5 %
    EXPECT_TRUE(rule->test(0.96f));
    me.rig.body->hit(me.position() + Vector3(5, 1, 0), Vector3::left, 12);  // 75 %
    EXPECT_FALSE(rule->test(0.44f));
    EXPECT_TRUE(rule->test(0.46f));
    me.rig.body->hit(me.position() + Vector3(5, 1, 0), Vector3::left, 11);  // 25 of 48: below 52.5 %
    EXPECT_TRUE(rule->test(0.0f));
}

// The smallest bearing wins, the first on a tie; the own car and destroyed entries are skipped.
TEST_F(BoosterFrameworkTest, TargetArcPicksTheSmallestBearing) {
    Pools();
    boostfx::Racing& me = MakeCar("me", {0, 0, 0});
    obstacles->insert(obstacles->begin(), engine::Ref<Obstacle>());  // an absent entry
    boostfx::Racing& wide = MakeCar("wide", {10, 0, 20});
    boostfx::Racing& tieA = MakeCar("tieA", {-4, 0, 30});
    boostfx::Racing& tieB = MakeCar("tieB", {4, 0, 30});
    MakeCar("far", {0, 0, 45});
    MakeCar("behind", {0, 0, -10});
    auto* probe = cobrill::ObjectPool::getInstance<RocketAction>("RocketAction", false);
    probe->BoosterAction::activate(me.car, nullptr);  // the user only; nothing is fired
    EXPECT_EQ(probe->getTargetArc(Vector3::forward, me.position(), 40, 30), tieA.car);
    EXPECT_EQ(probe->getTargetArc(Vector3::forward, me.position(), 25, 30), wide.car);
    EXPECT_EQ(probe->getTargetArc(Vector3::back, me.position(), 5, 45), nullptr);
    engine::Object::DestroyImmediate(tieA.rig.root);
    EXPECT_EQ(probe->getTargetArc(Vector3::forward, me.position(), 40, 30), tieB.car);
}

// Two charges, two bursts; the opponent's rule stays for the second and goes with it; the player gets none.
TEST_F(BoosterFrameworkTest, SpeedUpChargesEventsAndTheOpponentsRule) {
    Pools();
    for (bool player : {false, true}) {
        SCOPED_TRACE(player ? "player" : "opponent");
        boostfx::Racing& r = MakeCar(player ? "player" : "ai", {player ? 20.0f : 0.0f, 0, 0}, 0, player ? 0 : -1);
        std::vector<std::pair<bool, bool>> events;  // (booster present, quantity update)
        int bursts = 0;
        r.car->OnBoosterAction.Add([&](CarActionBooster* b, bool q) { events.emplace_back(b != nullptr, q); });
        r.car->OnNitro.Add([&](bool on) { bursts += on; });
        r.car->AddActionBooster("SpeedUpAction");
        EXPECT_EQ(r.car->actionBooster()->count(), 2);
        EXPECT_EQ(r.rig.root->GetComponent<AIBehaviour>() != nullptr, !player);
        r.car->ActivateActionBooster();
        EXPECT_EQ(r.rig.root->GetComponent<AIBehaviour>() != nullptr, !player);
        r.car->ActivateActionBooster();
        Steps(1);
        EXPECT_EQ(r.rig.root->GetComponent<AIBehaviour>(), nullptr);
        EXPECT_EQ(bursts, 2);
        EXPECT_EQ(r.car->actionBooster(), nullptr);
        const std::vector<std::pair<bool, bool>> expected = {{true, false}, {true, true}, {false, false}};
        EXPECT_EQ(events, expected);
    }
}

// An opponent's rule fires its booster by itself: 1 s after the pick-up, then every 0.5 s.
TEST_F(BoosterFrameworkTest, OpponentRuleFiresOnItsOwnTimer) {
    Pools();
    boostfx::Racing& r = MakeCar("ai", {0, 0, 0});
    r.car->AddActionBooster("RepairAction");
    r.rig.body->hit(r.position() + Vector3(5, 1, 0), Vector3::left, 30);  // badly damaged: always fires
    const int before = r.car->GetHealth();
    Seconds(0.9f);
    EXPECT_NE(r.car->actionBooster(), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(r.car->actionBooster(), nullptr);
    EXPECT_GT(r.car->GetHealth(), before);
}

// While the shield is up the car keeps its cubes and its speed; 15.5 s later the slot is empty again.
TEST_F(BoosterFrameworkTest, ShieldTurnsAwayHitsExplosionsAndSlowDownsFor15AndAHalfSeconds) {
    Pools();
    boostfx::Racing& r = MakeCar("p", {0, 0, 0}, 0, 0);
    r.car->AddActionBooster("ShieldAction");
    r.car->ActivateActionBooster();
    auto* shield = dynamic_cast<ShieldAction*>(r.car->actionBooster());
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->transform()->parent(), r.car->transform());
    r.car->ActivateActionBooster();  // a second press does nothing
    const int health = r.car->GetHealth();
    Seconds(15.0f);
    r.car->Hit(r.position() + Vector3(3, 1, 0), Vector3::left * 25);
    r.car->SlowDown();
    r.car->Explode();
    EXPECT_EQ(r.car->GetHealth(), health);
    EXPECT_FALSE(r.car->isDestroyed);
    EXPECT_EQ(r.slowDowns, 0);
    Seconds(0.6f);
    EXPECT_EQ(r.car->actionBooster(), nullptr);
    r.car->SlowDown();
    EXPECT_EQ(r.slowDowns, 1);
}

// A ray's touch lifts, hits with strength 3.75 and slows; the ray is dropped at once when its car explodes.
TEST_F(BoosterFrameworkTest, ElectricRayDischargesIntoACarAndEndsWithItsOwnCar) {
    Pools();
    boostfx::Racing& user = MakeCar("user", {0, 0, 0});
    // In the air, beside a twin that only falls: the difference is the discharge's lift.
    boostfx::Racing& victim = MakeCar("victim", {0, 20, 6});
    boostfx::Racing& twin = MakeCar("twin", {40, 20, 6});
    user.car->AddActionBooster("ElectricRayAction");
    user.car->ActivateActionBooster();
    auto* ray = dynamic_cast<ElectricRayAction*>(user.car->actionBooster());
    ASSERT_NE(ray, nullptr);
    ray->discharge(victim.car, victim.position(), Vector3::forward * 40);
    Steps(1);
    EXPECT_NEAR((victim.rig.rb->velocity().y - twin.rig.rb->velocity().y) * victim.rig.rb->mass(), 112.5f, 0.5f);
    EXPECT_EQ(victim.hits, 1);
    EXPECT_NEAR(victim.lastHit, 3.75f, 1e-4f);
    EXPECT_EQ(victim.slowDowns, 1);
    user.car->Explode();
    EXPECT_EQ(user.car->actionBooster(), nullptr);
    EXPECT_FALSE(ray->gameObject()->activeSelf());
}

// The pulse slows every other car within 11.5 and sets off a listed mine once, whoever laid it; the user is spared.
TEST_F(BoosterFrameworkTest, EmpSlowsOthersAndDetonatesAMineOnce) {
    Pools();
    boostfx::Racing& user = MakeCar("user", {0, 0, 0});
    boostfx::Racing& near = MakeCar("near", {0, 0, 10});
    boostfx::Racing& far = MakeCar("far", {0, 0, -13});
    auto* mine = cobrill::ObjectPool::getInstance<MineAction>("MineAction", true);
    mine->transform()->SetPosition(Vector3(4, 0, 0));
    obstacles->push_back(mine->GetComponent<Obstacle>());
    user.car->AddActionBooster("EMPAction");
    user.car->ActivateActionBooster();
    EXPECT_EQ(near.slowDowns, 1);
    EXPECT_EQ(far.slowDowns, 0);
    EXPECT_EQ(user.slowDowns, 0);
    EXPECT_TRUE(mine->isDetonated());
    EXPECT_EQ(user.car->actionBooster(), nullptr);
    mine->detonate();  // a second blast is ignored, so the mine is pooled once
    engine::LogCapture log;
    Seconds(2.5f);
    EXPECT_EQ(log.count(engine::LogLevel::Exception) + log.count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(mine->gameObject()->activeSelf());
}

}  // namespace
