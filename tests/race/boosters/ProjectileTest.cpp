/*
 * Fires rockets, ice balls, bombs and mines between scripted cars and checks whom they hit, when,
 * how hard and what the shooter scores. Weapons mostly go through a car's own slot with
 * AddActionBooster and ActivateActionBooster, and the live projectile is then looked up through
 * the fixture. Time moves only by Steps and Seconds, so the checks on either side of a wait pin
 * down the moment of an effect. Trigger contacts of bombs and mines are made by calling
 * OnTriggerEnter directly.
 */
#include "BoosterFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "framework/pool/ObjectPool.h"
#include "race/boosters/BombAction.h"
#include "race/boosters/IceBall.h"
#include "race/boosters/IceBlock.h"
#include "race/boosters/MineAction.h"
#include "race/boosters/Rocket.h"
#include "race/boosters/RocketAction.h"

using engine::Vector3;

namespace {

class ProjectileTest : public boostfx::BoosterFixture {
protected:
    void SetUp() override {
        BoosterFixture::SetUp();
        Pools();
    }
    Rocket* Fired(const std::string& device = "Rocket") {
        for (Rocket* r : Live<Rocket>())
            if (r->gameObject()->name() == device && !r->_isDetonated) return r;
        return nullptr;
    }
};

// The launch point and pitch, and a hit after exactly 50 steps with strength 25 and a slow-down.
TEST_F(ProjectileTest, RocketLeavesPitchedUpAndHitsItsTargetAfterFiftySteps) {
    boostfx::Racing& shooter = MakeCar("shooter", {0, 0, 0}, 0, 0);
    boostfx::Racing& target = MakeCar("target", {0, 0, 30});
    shooter.car->AddActionBooster("RocketAction");
    shooter.car->ActivateActionBooster();
    EXPECT_EQ(shooter.car->actionBooster(), nullptr);
    Rocket* rocket = Fired();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->_target.get(), target.car);
    const Vector3 f = rocket->transform()->forward();
    // The direction is pitched up by 15 degrees: sin 15° is 0.2588 and cos 15° is 0.9659.
    EXPECT_NEAR(f.y, 0.2588f, 1e-3f);
    EXPECT_NEAR(f.z, 0.9659f, 1e-3f);
    EXPECT_NEAR(rocket->transform()->position().y, 1.5f, 1e-4f);
    EXPECT_NEAR(rocket->transform()->position().z, 2.0f, 1e-4f);
    // Checking after 49 steps and again after one more proves that the hit lands on step 50,
    // neither earlier nor later.
    Steps(49);
    EXPECT_EQ(target.hits, 0);
    Steps(1);
    EXPECT_EQ(target.hits, 1);
    EXPECT_NEAR(target.lastHit, 25.0f, 1e-3f);
    EXPECT_EQ(target.slowDowns, 1);
    EXPECT_EQ(shooter.racer->RacerAchievements->HitCount(), 1);
    Seconds(2.1f);
    // An inactive object shows that the rocket has left the scene about two seconds after its hit.
    EXPECT_FALSE(rocket->gameObject()->activeSelf());
}

// Without a target it ends 36 ahead along its pitched launch; a target lost on the way is not jumped from.
TEST_F(ProjectileTest, RocketWithoutTargetOrWithALostOneHarmsNobody) {
    boostfx::Racing& shooter = MakeCar("shooter", {0, 0, 0});
    shooter.car->AddActionBooster("RocketAction");
    shooter.car->ActivateActionBooster();
    Rocket* lone = Fired();
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->_target.get(), nullptr);
    // Launch point plus 36 times the unit direction, which comes to about (0, 10.82, 36.77).
    const Vector3 end = Vector3(0, 1.5f, 2) + Vector3(0, 0.258819f, 0.965926f) * 36.0f;
    Steps(50);
    EXPECT_TRUE(lone->_isDetonated);
    EXPECT_LT(Vector3::Distance(lone->transform()->position(), end), 0.05f);

    boostfx::Racing& target = MakeCar("target", {0, 0, 20});
    shooter.car->AddActionBooster("RocketAction");
    shooter.car->ActivateActionBooster();
    Rocket* homing = Fired();
    ASSERT_NE(homing, nullptr);
    ASSERT_EQ(homing->_target.get(), target.car);
    Steps(25);
    const Vector3 before = homing->transform()->position();
    // Half of the 50-step flight is done, so the rocket loses its target in mid-air.
    engine::Object::DestroyImmediate(target.rig.root);
    Steps(1);
    // One step may move it only a little. A jump to the end point or to the origin would exceed
    // this bound.
    EXPECT_LT(Vector3::Distance(homing->transform()->position(), before), 3.0f);
    Steps(24);
    EXPECT_TRUE(homing->_isDetonated);
    // It still flies to the place where the car last stood and ends there on its usual 50th step.
    EXPECT_LT(Vector3::Distance(homing->transform()->position(), Vector3(0, 0, 20)), 1.0f);
}

struct ScoreCase {
    const char* name;
    const char* shot;  // "rocket", "launcher", "ice", "ownMine"
    // A positive value is passed to hit before the shot, a negative one wrecks the car with
    // Explode, and zero leaves it whole.
    int missingBefore;  // cubes knocked off the target first; 48: already a wreck
    int hits, crashes;
};

// What the player's weapons add to the race statistics.
TEST_F(ProjectileTest, PlayerScoresHitsAndCrashesOnlyOnOthersAndOnlyOnce) {
    // A rocket on a car with 23 cubes gone scores both a hit and a crash, while one on a finished
    // wreck scores the hit alone. An ice ball on the same 23-cube damage scores no crash.
    const ScoreCase cases[] = {
        {"live opponent", "rocket", 0, 1, 0},   {"the hit wrecks it", "rocket", 23, 1, 1},
        {"already a wreck", "rocket", -1, 1, 0}, {"launcher rocket", "launcher", 0, 0, 0},
        {"ice ball", "ice", 23, 1, 0},           {"own armed mine", "ownMine", 0, 0, 0},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        obstacles->clear();
        boostfx::Racing& player = MakeCar(std::string("player_") + c.shot, {0, 0, 0}, 0, 0);
        boostfx::Racing& other = MakeCar(std::string("other_") + c.shot, {0, 0, 25});
        other.car->robustness = 0.0f;
        if (c.missingBefore > 0) other.rig.body->hit(other.position() + Vector3(5, 1, 0), Vector3::left, c.missingBefore);
        if (c.missingBefore < 0) other.car->Explode();
        const std::string shot = c.shot;
        if (shot == "rocket" || shot == "ice") {
            player.car->AddActionBooster(shot == "ice" ? "IceBallAction" : "RocketAction");
            player.car->ActivateActionBooster();
            // One step more than the 50 a rocket needs to reach its target.
            Steps(51);
        } else if (shot == "launcher") {
            auto* go = cobrill::ObjectPool::getInstance("Rocket", true);
            go->transform()->SetPosition(Vector3(0, 2, 5));
            // With no shooting car given, the rocket still hits its target, but the player's
            // statistics must stay at zero.
            go->GetComponent<Rocket>()->activate(nullptr, other.car);
            Steps(51);
            EXPECT_EQ(other.hits, 1);
        } else {
            auto* mine = cobrill::ObjectPool::getInstance<MineAction>("MineAction", false);
            // The qualified call runs the base class version and bypasses any override in
            // MineAction. The mine is then placed and armed by hand, without the usual drop and
            // delay.
            mine->BoosterAction::activate(player.car, nullptr);
            mine->transform()->SetPosition(player.position() + Vector3(0, 0.5f, 0));
            mine->secureInvoker();
            mine->OnTriggerEnter(player.car->transform()->Find("Trigger")->GetComponent<engine::Collider>());
            EXPECT_TRUE(mine->isDetonated());
            // The player is hit by the mine, yet neither a hit nor a crash is scored for it.
            EXPECT_EQ(player.hits, 1);
        }
        const RacerAchievements& stats = *player.racer->RacerAchievements;
        EXPECT_EQ(stats.HitCount(), c.hits);
        EXPECT_EQ(stats.CrashCount(), c.crashes);
        // Lets delayed effects such as the 3 s freeze run out before the cars they act on are
        // destroyed.
        Seconds(3.5f);
        for (auto& car : cars) engine::Object::DestroyImmediate(car->rig.root);
        // Drops the entries of the destroyed cars so that the next case starts with an empty list.
        cars.clear();
    }
}

// An ice ball holds a car for 3 s on ice; a second ball restarts the freeze, and the car gets its own material back.
TEST_F(ProjectileTest, DoubleFreezeRestoresTheCarsOwnMaterial) {
    boostfx::Racing& shooter = MakeCar("shooter", {0, 0, 0});
    boostfx::Racing& target = MakeCar("target", {0, 0, 25});
    engine::Collider* body = target.car->_collider.get();
    // Must be read before the first ball. A second freeze that saved the ice material as the car's
    // own would fail the last check.
    const auto own = body->sharedMaterial();
    for (int shot = 0; shot < 2; ++shot) {
        shooter.car->AddActionBooster("IceBallAction");
        shooter.car->ActivateActionBooster();
        Steps(51);
        EXPECT_FALSE(target.car->enabled());
        EXPECT_NE(body->sharedMaterial(), own);
        Seconds(1.5f);
    }
    // The second ball must not leave a second block on the car.
    EXPECT_EQ(target.car->GetComponentsInChildren<IceBlock>().size(), 1u);
    // Together with the 1.5 s at the end of the loop this makes 2.9 s since the second hit. The
    // next wait brings it to 3.2 s, past the end of the freeze.
    Seconds(1.4f);
    EXPECT_FALSE(target.car->enabled());  // the second ball started the 3 s over
    Seconds(0.3f);
    EXPECT_TRUE(target.car->enabled());
    EXPECT_EQ(body->sharedMaterial(), own);
}

// Another car's "Trigger" sets the bomb off at once; the thrower's own does not. Radius 6, strength 18.75.
TEST_F(ProjectileTest, BombGoesOffOnAnotherCarsTriggerAndHitsWithinSix) {
    boostfx::Racing& user = MakeCar("user", {0, 0, 0});
    boostfx::Racing& near = MakeCar("near", {3, 0, -8});
    boostfx::Racing& far = MakeCar("far", {30, 0, -8});
    user.car->AddActionBooster("BombAction");
    user.car->ActivateActionBooster();
    auto* bomb = Live<BombAction>().front();
    ASSERT_NE(bomb, nullptr);
    // Stops the throw so that the bomb stays where the test puts it.
    bomb->_rigidbody->SetVelocity(Vector3::zero);
    bomb->OnTriggerEnter(user.car->transform()->Find("Trigger")->GetComponent<engine::Collider>());
    EXPECT_TRUE(bomb->bodyShown());
    // Two units from the near car is well inside the radius. The user, at about 6.7, and the far
    // car, at about 27, are outside.
    bomb->transform()->SetPosition(near.position() + Vector3(0, 0, 2));
    bomb->OnTriggerEnter(near.car->transform()->Find("Trigger")->GetComponent<engine::Collider>());
    EXPECT_FALSE(bomb->bodyShown());
    EXPECT_EQ(near.hits, 1);
    EXPECT_NEAR(near.lastHit, 18.75f, 1e-3f);
    EXPECT_EQ(near.slowDowns, 1);
    EXPECT_EQ(far.hits, 0);
    EXPECT_EQ(user.hits, 0);
    Seconds(2.0f);  // the fuse's end finds it gone off already
    // A second explosion at the end of the fuse would slow the near car again and make this 2.
    EXPECT_EQ(near.slowDowns, 1);
}

// Touched before it is armed the mine sticks to that car and goes off 2.5 s later; armed, at once; while it is
// stuck no other car sets it off.
TEST_F(ProjectileTest, MineSticksWhenUnarmedAndExplodesAtOnceWhenArmed) {
    boostfx::Racing& user = MakeCar("user", {0, 0, 0});
    boostfx::Racing& carrier = MakeCar("carrier", {20, 0, 0});
    boostfx::Racing& passer = MakeCar("passer", {40, 0, 0});
    auto trigger = [](boostfx::Racing& r) { return r.car->transform()->Find("Trigger")->GetComponent<engine::Collider>(); };

    user.car->AddActionBooster("MineAction");
    user.car->ActivateActionBooster();
    auto* mine = Live<MineAction>().front();
    mine->transform()->SetPosition(carrier.position() + Vector3(0, 0, -4));
    mine->OnTriggerEnter(trigger(carrier));
    EXPECT_EQ(mine->_targetCar.get(), carrier.car);
    EXPECT_EQ(mine->transform()->parent(), carrier.car->transform());
    // The mine was placed 4 units behind the car, and sticking moves it to the fixed attach
    // distance.
    EXPECT_NEAR(Vector3::Distance(mine->transform()->position(), carrier.position()), MineAction::attachRadius, 1e-3f);
    mine->OnTriggerEnter(trigger(passer));
    EXPECT_EQ(passer.hits, 0);
    // Nothing at 2.4 s and a hit by 2.6 s bracket the 2.5 s delay.
    Seconds(2.4f);
    EXPECT_EQ(carrier.hits, 0);
    Seconds(0.2f);
    EXPECT_EQ(carrier.hits, 1);
    EXPECT_NEAR(carrier.lastHit, 25.0f, 1e-3f);
    Seconds(2.1f);
    // The first mine has to be gone here, because the next lookup takes the front of the live list
    // and must find the new one.
    EXPECT_FALSE(mine->gameObject()->activeSelf());

    user.car->AddActionBooster("MineAction");
    user.car->ActivateActionBooster();
    auto* armed = Live<MineAction>().front();
    // Unlike the first mine, this one is left untouched until it has armed itself.
    Seconds(2.1f);
    EXPECT_TRUE(armed->isArmed());
    armed->OnTriggerEnter(trigger(passer));
    EXPECT_EQ(passer.hits, 1);
    EXPECT_TRUE(armed->isDetonated());
}

}  // namespace
