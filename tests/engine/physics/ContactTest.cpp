/*
 * Checks which collision and trigger events objects receive, in what order and with what data.
 * ContactLog components note each event as a line such as "Enter:Ground", with a T in front for
 * triggers, and keep the Collision data beside it. Tests compare the folded lines, where a run of
 * equal lines counts as one, the raw lines where the exact sequence matters, or the count of one
 * line. Logs are added before the steps whose events they should hear, and are read while the
 * Engine that holds them is alive.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicMaterial.h"

using namespace engine;
using namespace physics_test;

namespace {

using Lines = std::vector<std::string>;

// The top face is at y = 0, so a unit box placed at y = 0.5 touches it from the first step.
GameObject* MakeGround() { return MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(50, 1, 50)); }

TEST(ContactTest, TouchRestAndSeparationGiveEnterStayExitOnBothSides) {
    Engine engine;
    auto* groundLog = MakeGround()->AddComponent<ContactLog>();
    Rigidbody* box = MakeBody("Box", Vector3(0, 1.5f, 0), Vector3(1, 1, 1), 2);
    auto* log = box->gameObject()->AddComponent<ContactLog>();
    Steps(200);  // falls, lands, rests
    // At 8 m/s the box is about 1.4 m up after ten steps and still rising, so it leaves the ground
    // once and cannot land again within the test.
    box->SetVelocity(Vector3(0, 8, 0));
    Steps(10);
    EXPECT_EQ(log->folded(), (Lines{"Enter:Ground", "Stay:Ground", "Exit:Ground"}));
    EXPECT_EQ(groundLog->folded(), (Lines{"Enter:Box", "Stay:Box", "Exit:Box"}));
    // A resting contact does not flicker.
    EXPECT_EQ(log->count("Enter:Ground"), 1);
    // The fall of 1 m takes about 23 of the 200 steps, and each later step should bring one stay,
    // even once the box is asleep.
    EXPECT_GT(log->count("Stay:Ground"), 150);

    // Each side sees the other, with normals and impulse pointing towards itself.
    const Collision& hit = log->collisions.front();
    EXPECT_EQ(hit.gameObject->name(), "Ground");
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_GT(hit.contacts[0].normal.y, 0.99f);
    EXPECT_GT(hit.impulse.y, 0.0f);
    EXPECT_GT(hit.relativeVelocity.y, 3.0f);  // the ground comes up at the falling box
    const Collision& seen = groundLog->collisions.front();
    EXPECT_EQ(seen.rigidbody, box);
    EXPECT_LT(seen.contacts[0].normal.y, -0.99f);
    EXPECT_LT(seen.impulse.y, 0.0f);
    // Both sides are told of the same impulse with opposite signs, so the two values must cancel.
    EXPECT_NEAR(seen.impulse.y, -hit.impulse.y, 1e-4f);
    EXPECT_LT(seen.relativeVelocity.y, -3.0f);
    // At rest the ground carries the weight: m·g·dt per step.
    EXPECT_NEAR(log->collisions[150].impulse.y, 2 * 9.81f * 0.02f, 0.05f);
}

// A pair at rest is carried from step to step without reading its manifold; it still ends the step its manifold
// goes, though the body sleeps on.
TEST(ContactTest, ABodyAsleepOnTheGroundStaysUntilItsPairIsDroppedAndThenExits) {
    Engine engine;
    GameObject* ground = MakeGround();
    Rigidbody* box = MakeBody("Box", Vector3(0, 0.5f, 0), Vector3(1, 1, 1));
    auto* log = box->gameObject()->AddComponent<ContactLog>();
    Steps(100);
    ASSERT_TRUE(box->IsSleeping());
    const int stays = log->count("Stay:Ground");
    Steps(5);
    // Sleep does not silence a contact: exactly one stay still arrives for each of the five steps.
    EXPECT_EQ(log->count("Stay:Ground"), stays + 5);
    EXPECT_NEAR(log->collisions.back().impulse.y, 9.81f * 0.02f, 0.05f);  // the weight it rested with
    PhysicsWorld::Get().IgnoreLayerCollision(8, 0);
    // The rule between layers 8 and 0 is set first and takes hold when the ground moves to layer
    // 8. That drops the pair while the box still lies in place.
    ground->SetLayer(8);
    Steps(1);
    // The box must still be asleep, or the exit could have come from its moving away and not from
    // the pair being dropped.
    ASSERT_TRUE(box->IsSleeping());
    EXPECT_EQ(log->count("Exit:Ground"), 1);
    Steps(5);
    EXPECT_EQ(log->count("Stay:Ground"), stays + 5);
}

TEST(ContactTest, EventsReachTheBodyObjectAndTheColliderObjectIncludingDisabledComponents) {
    Engine engine;
    MakeGround();
    GameObject* root = GameObject::Create("Car");
    root->transform()->SetPosition(Vector3(0, 1, 0));
    GameObject* child = MakeBox("Cube", Vector3(0, 1, 0), Vector3(1, 1, 1), root->transform());
    root->AddComponent<Rigidbody>();
    auto* rootLog = root->AddComponent<ContactLog>();
    // Being disabled does not stop a component from receiving contact events, so this log must
    // still hear the landing.
    rootLog->SetEnabled(false);
    auto* childLog = child->AddComponent<ContactLog>();
    Steps(60);
    EXPECT_EQ(rootLog->count("Enter:Ground"), 1);
    EXPECT_EQ(childLog->count("Enter:Ground"), 1);
}

TEST(ContactTest, TriggersReportAgainstTriggersAndKinematicBodiesAgainstStatics) {
    struct Case {
        const char* name;
        bool moverIsTrigger;
        bool zoneIsTrigger;
        bool expectTrigger;
    };
    // One trigger on either side is enough for trigger events. Two solids, one kinematic and one
    // static, report nothing at all.
    const Case cases[] = {
        {"trigger on kinematic into static trigger", true, true, true},
        {"kinematic solid into static trigger", false, true, true},
        {"kinematic trigger into static solid", true, false, true},
        {"kinematic solid into static solid", false, false, false},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject* zone = MakeBox("Zone", Vector3(0, 0, 0), Vector3(2, 2, 2));
        zone->GetComponent<Collider>()->SetIsTrigger(c.zoneIsTrigger);
        auto* zoneLog = zone->AddComponent<ContactLog>();
        Rigidbody* mover = MakeBody("Mover", Vector3(-5, 0, 0), Vector3(1, 1, 1));
        mover->SetIsKinematic(true);
        mover->GetComponent<Collider>()->SetIsTrigger(c.moverIsTrigger);
        auto* moverLog = mover->gameObject()->AddComponent<ContactLog>();
        for (int i = 0; i < 100; ++i) {
            // The mover goes from x = -5 to 4.9. It overlaps the zone while |x| is below 1 + 0.5 =
            // 1.5, roughly from i = 35 to 65, so the enter, the stays and the exit all fall within
            // the loop.
            mover->MovePosition(Vector3(-5 + 0.1f * i, 0, 0));
            Steps(1);
        }
        Lines expectedZone = c.expectTrigger ? Lines{"TEnter:Mover", "TStay:Mover", "TExit:Mover"} : Lines{};
        Lines expectedMover = c.expectTrigger ? Lines{"TEnter:Zone", "TStay:Zone", "TExit:Zone"} : Lines{};
        EXPECT_EQ(zoneLog->folded(), expectedZone) << c.name;
        EXPECT_EQ(moverLog->folded(), expectedMover) << c.name;
    }
}

TEST(ContactTest, StaticTriggersDoNotMeetStaticColliders) {
    Engine engine;
    GameObject* zone = MakeBox("Zone", Vector3(0, 0, 0), Vector3(2, 2, 2));
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* log = zone->AddComponent<ContactLog>();
    // The wall lies inside the zone, but neither object has a Rigidbody, so the overlap goes
    // unreported.
    MakeBox("Wall", Vector3(0.5f, 0, 0), Vector3(1, 1, 1));
    Steps(5);
    EXPECT_TRUE(log->lines.empty());
}

TEST(ContactTest, SwitchingAColliderOffSendsTheExits) {
    enum class How { DisableCollider, DeactivateObject, DestroyObject, DestroyColliderNow };
    for (How how : {How::DisableCollider, How::DeactivateObject, How::DestroyObject, How::DestroyColliderNow}) {
        Engine engine;
        GameObject* zone = MakeBox("Zone", Vector3(0, 0, 0), Vector3(4, 4, 4));
        zone->GetComponent<Collider>()->SetIsTrigger(true);
        auto* zoneLog = zone->AddComponent<ContactLog>();
        auto* groundLog = MakeGround()->AddComponent<ContactLog>();
        Rigidbody* box = MakeBody("Box", Vector3(0, 0.5f, 0), Vector3(1, 1, 1));
        // Whole frames are run instead of bare steps because Object::Destroy takes effect at the
        // end of a frame.
        engine.RunFrames(5, 0.02f);
        ASSERT_EQ(groundLog->count("Enter:Box"), 1);
        ASSERT_EQ(zoneLog->count("TEnter:Box"), 1);
        switch (how) {
            case How::DisableCollider: box->GetComponent<Collider>()->SetEnabled(false); break;
            case How::DeactivateObject: box->gameObject()->SetActive(false); break;
            case How::DestroyObject: Object::Destroy(box->gameObject()); break;
            // This removes the collider alone; the object and its Rigidbody live on, and the exits
            // must still arrive.
            case How::DestroyColliderNow: Object::DestroyImmediate(box->GetComponent<Collider>()); break;
        }
        engine.RunFrames(3, 0.02f);
        // The exit being the last line shows that no stay follows it, and the counts below show
        // that it is not sent twice.
        EXPECT_EQ(groundLog->folded().back(), "Exit:Box") << static_cast<int>(how);
        EXPECT_EQ(zoneLog->folded().back(), "TExit:Box") << static_cast<int>(how);
        EXPECT_EQ(groundLog->count("Exit:Box"), 1);
        EXPECT_EQ(zoneLog->count("TExit:Box"), 1);
    }
}

TEST(ContactTest, AHandlerMayDestroyTheOtherBodyDuringEnter) {
    Engine engine;
    auto* groundLog = MakeGround()->AddComponent<ContactLog>();
    std::vector<Rigidbody*> boxes;
    for (int i = 0; i < 3; ++i) boxes.push_back(MakeBody("Box", Vector3(i * 2.0f, 0.5f, 0), Vector3(1, 1, 1)));
    groundLog->onEnter = [](const Collision& c) {
        // Runs while events for the other two boxes of the same step are still waiting, so
        // destroying one box must not disturb their delivery.
        Object::DestroyImmediate(c.gameObject);
        // The object stays readable through the rest of the callback.
        EXPECT_TRUE(c.gameObject->isDestroyed());
        EXPECT_EQ(c.transform->gameObject(), c.gameObject);
    };
    Steps(1);
    EXPECT_EQ(groundLog->count("Enter:Box"), 3);
    // Each destroyed box leaves once and is heard of no more.
    Steps(5);
    // The raw lines are compared here, so a stray stay from a destroyed box would show. The exits
    // come in the later steps, not inside the handler.
    EXPECT_EQ(groundLog->lines, (Lines{"Enter:Box", "Enter:Box", "Enter:Box", "Exit:Box", "Exit:Box", "Exit:Box"}));
}

TEST(ContactTest, EventsQueuedForAnObjectSwitchedOffInACallbackAreDropped) {
    Engine engine;
    GameObject* zone = MakeBox("Lesson", Vector3(0, 0, 0), Vector3(10, 2, 2));
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* log = zone->AddComponent<ContactLog>();
    // All three cars enter in the same step. The first event switches the zone off, so the two
    // still waiting are dropped, and no exit follows either.
    log->onTriggerEnter = [zone](Collider*) { zone->SetActive(false); };
    for (int i = 0; i < 3; ++i) {
        Rigidbody* car = MakeBody("Car", Vector3(-3.0f + 3 * i, 0, 0), Vector3(1, 1, 1));
        car->SetUseGravity(false);
    }
    Steps(3);
    EXPECT_EQ(log->lines, (Lines{"TEnter:Car"}));
}

TEST(ContactTest, TriggerEventsComeBeforeCollisionEventsOfTheSameStep) {
    Engine engine;
    MakeGround();
    GameObject* zone = MakeBox("Zone", Vector3(0, 0.5f, 0), Vector3(3, 3, 3));
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    // Made far from the zone and the ground, then moved 0.01 deep into the ground and inside the
    // zone, so that both contacts begin in the same step and their order can be compared.
    Rigidbody* box = MakeBody("Box", Vector3(20, 5, 0), Vector3(1, 1, 1));
    auto* log = box->gameObject()->AddComponent<ContactLog>();
    box->transform()->SetPosition(Vector3(0, 0.49f, 0));
    Steps(1);
    ASSERT_GE(log->lines.size(), 2u);
    EXPECT_EQ(log->lines[0], "TEnter:Zone");
    EXPECT_EQ(log->lines[1], "Enter:Ground");
}

TEST(ContactTest, IgnoredLayersNeverTouch) {
    Engine engine;
    GameObject* ground = MakeGround();
    ground->SetLayer(8);
    Rigidbody* box = MakeBody("Ghost", Vector3(0, 1, 0), Vector3(1, 1, 1));
    box->gameObject()->SetLayer(9);
    PhysicsWorld::Get().IgnoreLayerCollision(8, 9);
    Steps(50);
    // Without the ignored pair the box would rest at 0.5; falling freely for a second it gets to
    // about -4.
    EXPECT_LT(box->transform()->position().y, -1.0f);
    PhysicsWorld::Get().IgnoreLayerCollision(8, 9, false);
    // The layers are given in the other order on purpose: a rule for 8 and 9 is the same rule for
    // 9 and 8.
    EXPECT_FALSE(PhysicsWorld::Get().GetIgnoreLayerCollision(9, 8));
}

}  // namespace

namespace {

TEST(ContactTest, ASensorRidingOnACarMeetsStaticTriggersButNotItsOwnCar) {
    Engine engine;
    MakeGround();
    GameObject* oil = MakeBox("Oil", Vector3(0, 0.1f, 10), Vector3(4, 0.2f, 2));
    oil->GetComponent<Collider>()->SetIsTrigger(true);
    auto* oilLog = oil->AddComponent<ContactLog>();
    Rigidbody* car = MakeBody("Car", Vector3(0, 0.5f, 0), Vector3(2, 1, 4));
    GameObject* sensor = MakeBox("Trigger", Vector3(0, 0.5f, 0), Vector3(2.2f, 1.2f, 4.2f), car->transform());
    sensor->GetComponent<Collider>()->SetIsTrigger(true);
    EXPECT_EQ(sensor->GetComponent<Collider>()->attachedRigidbody(), car);
    auto* carLog = car->gameObject()->AddComponent<ContactLog>();
    auto* sensorLog = sensor->AddComponent<ContactLog>();
    auto ice = std::make_shared<PhysicMaterial>();
    ice->SetDynamicFriction(0);
    // Minimum takes the lower friction of the pair, so the car's 0 wins over the ground's. The car
    // keeps its 10 m/s and covers 20 m in 100 steps, well clear of the oil, which ends at z = 11.
    ice->SetFrictionCombine(PhysicMaterialCombine::Minimum);
    car->GetComponent<Collider>()->SetSharedMaterial(ice);
    Steps(5);
    car->SetVelocity(Vector3(0, 0, 10));
    Steps(100);  // drives over the slick and off it
    // The car's own collider and its sensor each enter and leave once.
    EXPECT_EQ(oilLog->count("TEnter:Car"), 1);
    EXPECT_EQ(oilLog->count("TEnter:Trigger"), 1);
    EXPECT_EQ(oilLog->count("TExit:Car"), 1);
    EXPECT_EQ(oilLog->count("TExit:Trigger"), 1);
    // The body's object hears both the car's own collider and the sensor on its child, while the
    // sensor's object hears its own collider alone.
    EXPECT_EQ(carLog->count("TEnter:Oil"), 2);
    EXPECT_EQ(sensorLog->count("TEnter:Oil"), 1);
    // The sensor surrounds the car's collider all along, but both belong to one body, so they do
    // not report each other.
    EXPECT_EQ(carLog->count("TEnter:Trigger"), 0);
    EXPECT_EQ(carLog->count("TEnter:Car"), 0);
}

TEST(ContactTest, ATriggerOnABodysOwnObjectFollowsTheSimulatedBody) {
    Engine engine;
    GameObject* zone = MakeBox("Zone", Vector3(0, -3, 0), Vector3(4, 1, 4));
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rigidbody* faller = MakeBody("Faller", Vector3(0, 0, 0), Vector3(1, 1, 1));
    auto* sensor = faller->gameObject()->AddComponent<SphereCollider>();
    sensor->SetRadius(0.6f);
    sensor->SetIsTrigger(true);
    // In 1.2 s the body falls about 7 m, and the zone ends at y = -3.5. A sensor left behind at
    // the start would give one enter instead of two.
    Steps(60);  // falls through the zone
    // The body's box and the trigger riding with it each pass through once.
    EXPECT_EQ(zoneLog->count("TEnter:Faller"), 2);
    EXPECT_EQ(zoneLog->count("TExit:Faller"), 2);
}

TEST(ContactTest, ALayerChangedAtRunTimeAppliesTheMatrix) {
    Engine engine;
    MakeGround()->SetLayer(8);
    PhysicsWorld::Get().IgnoreLayerCollision(8, 9);
    Rigidbody* box = MakeBody("Box", Vector3(0, 0.5f, 0), Vector3(1, 1, 1));
    // Dropping the pair does not wake a sleeping body, as the test of the sleeping box shows. Kept
    // awake, this one falls as soon as the ground stops holding it.
    box->SetSleepAllowed(false);
    Steps(20);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    box->gameObject()->SetLayer(9);
    Steps(20);
    EXPECT_LT(box->transform()->position().y, 0.0f);
}

TEST(ContactTest, CollidersOfARemovedBodyTurnStatic) {
    Engine engine;
    Rigidbody* rb = MakeBody("Box", Vector3(0, 5, 0), Vector3(1, 1, 1));
    Collider* c = rb->GetComponent<Collider>();
    Steps(5);
    // Takes away the body and leaves the object and its collider, which must stay at the height
    // reached after five steps and no longer fall.
    Object::DestroyImmediate(rb);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    float y = c->transform()->position().y;
    Steps(5);
    EXPECT_EQ(c->transform()->position().y, y);
    Rigidbody* faller = MakeBody("Faller", Vector3(0, 7, 0), Vector3(1, 1, 1));
    Steps(100);
    // The faller comes to rest on the old box, so that collider is still solid. Two half heights
    // of 0.5 put the centres 1 apart.
    EXPECT_NEAR(faller->transform()->position().y, y + 1, 0.02f);
}

}  // namespace

namespace {

// Only handlers a component class writes are called; one inherited from a base class counts.
class CountsEnters : public Component {
    ENGINE_COMPONENT(CountsEnters)
public:
    int enters = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
};
// Writes no handler itself, so an enter counted here has come through the one in the base class.
class InheritsEnters : public CountsEnters {
    ENGINE_COMPONENT(InheritsEnters)
};

TEST(ContactTest, InheritedHandlersAndHandlersAddedDuringAContactAreHeard) {
    Engine engine;
    MakeGround();  // no handler on the ground's side
    Rigidbody* box = MakeBody("Box", Vector3(0, 1.5f, 0), Vector3(1, 1, 1));
    auto* counter = box->gameObject()->AddComponent<InheritsEnters>();
    Steps(100);
    EXPECT_EQ(counter->enters, 1);
    // Resting now: a listener added mid-contact hears the stays, with their points, and the exit.
    auto* log = box->gameObject()->AddComponent<ContactLog>();
    Steps(5);
    // The contact began before the log was added, so the log hears stays and no late enter is made
    // up for it.
    ASSERT_EQ(log->folded(), (Lines{"Stay:Ground"}));
    ASSERT_FALSE(log->collisions.back().contacts.empty());
    EXPECT_GT(log->collisions.back().contacts[0].normal.y, 0.99f);
    box->SetVelocity(Vector3(0, 8, 0));
    Steps(10);
    EXPECT_EQ(log->folded(), (Lines{"Stay:Ground", "Exit:Ground"}));
    EXPECT_EQ(counter->enters, 1);
}

}  // namespace

namespace {

// A trigger overlaps only where the shapes truly do: near misses of turned boxes and of spheres at faces and corners.
TEST(ContactTest, TriggersOverlapExactlyWhereTheirShapesDo) {
    // A square of side 2 turned by 45° reaches √2 from its centre, so its tip just meets the
    // wall's face at x = 2.414.
    const float corner = 1 + std::sqrt(2.0f);  // the wall's face plus the half diagonal of the turned box
    struct Case {
        const char* what;
        bool sphere;
        Vector3 position;
        bool touches;
    };
    // The cases lie 0.05 or a little more to either side of touching. At (1.3, 1.3) the sphere's
    // centre is 0.42 from the wall's edge, within its radius of 0.5; at (1.4, 1.4) it is 0.57
    // away, although the bounding boxes still overlap.
    const Case cases[] = {
        {"turned box short of the face", false, {corner + 0.05f, 0, 0}, false},
        {"turned box corner in the face", false, {corner - 0.05f, 0, 0}, true},
        {"turned box beside the edge", false, {corner - 0.05f, corner + 0.3f, 0}, false},
        {"sphere short of the face", true, {1.55f, 0, 0}, false},
        {"sphere in the face", true, {1.45f, 0, 0}, true},
        {"sphere at the corner", true, {1.3f, 1.3f, 0}, true},
        {"sphere beside the corner", true, {1.4f, 1.4f, 0}, false},
    };
    for (const Case& c : cases) {
        Engine engine;
        MakeBox("Wall", Vector3(0, 0, 0), Vector3(2, 2, 2));
        GameObject* probe = GameObject::Create("Probe");
        probe->transform()->SetPosition(c.position);
        if (c.sphere) {
            auto* s = probe->AddComponent<SphereCollider>();
            s->SetRadius(0.5f);
            s->SetIsTrigger(true);
        } else {
            probe->transform()->SetRotation(Quaternion::Euler(0, 0, 45));
            auto* b = probe->AddComponent<BoxCollider>();
            b->SetSize(Vector3(2, 2, 2));
            b->SetIsTrigger(true);
        }
        auto* rb = probe->AddComponent<Rigidbody>();
        // A kinematic probe is not moved by gravity, so it is tested exactly where the case puts
        // it.
        rb->SetIsKinematic(true);
        auto* log = probe->AddComponent<ContactLog>();
        Steps(2);
        EXPECT_EQ(log->count("TEnter:Wall"), c.touches ? 1 : 0) << c.what;
    }
}

}  // namespace
