/*
 * Checks rays, sphere casts, overlaps and closest points against small scenes whose answers can be
 * worked out by hand. A test places colliders at known coordinates, runs a query and compares the
 * collider name, distance, point or normal. Most scenes are queried without a simulation step, so
 * objects just created, moved, switched off or destroyed by code have to be seen at once. The two
 * tests that do step check that hits stay right after the simulation has updated a body whose
 * child colliders changed or moved.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestSupport.h"
#include "engine/core/Object.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

TEST(QueryTest, MaskedRayHitsOnlyTheLayersAskedFor) {
    Engine engine;
    MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(50, 1, 50));
    GameObject* shelf = MakeBox("Shelf", Vector3(0, 2, 0), Vector3(4, 0.2f, 4));
    shelf->SetLayer(8);
    GameObject* hidden = MakeBox("Hidden", Vector3(0, 4, 0), Vector3(4, 0.2f, 4));
    hidden->SetLayer(LayerMask::kIgnoreRaycastLayer);
    struct Case {
        int mask;
        const char* expected;
    };
    // From y = 10 the ray would meet Hidden at 4.1, Shelf at 2.1 and Ground at 0. The default mask
    // leaves out Hidden's layer, so Shelf comes first; taking out bit 8 as well lets the ray
    // through to Ground. kAll includes the ignored layer, and no object is on layer 3.
    const Case cases[] = {
        {LayerMask::kDefaultRaycastLayers, "Shelf"},
        {LayerMask::kDefaultRaycastLayers & ~(1 << 8), "Ground"},
        {1 << 8, "Shelf"},
        {LayerMask::kAll, "Hidden"},
        {1 << 3, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(Vector3(0, 10, 0), Vector3::down, hit, 100, c.mask);
        EXPECT_EQ(found, c.expected != nullptr) << c.mask;
        if (found && c.expected) {
            EXPECT_EQ(hit.collider->gameObject()->name(), c.expected) << c.mask;
        }
    }
    RaycastHit hit;
    // Mask 1 is layer 0 alone, so the ray passes through Shelf and Hidden to Ground. The direction
    // has length 2, yet the distance must be 10 world units, not 5.
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 10, 1), Vector3(0, -2, 0), hit, 100, 1));
    EXPECT_EQ(hit.point, Vector3(1, 0, 1));
    EXPECT_EQ(hit.normal, Vector3::up);
    EXPECT_NEAR(hit.distance, 10, 1e-4f);
    // The ground is 10 away, so a ray of 9.5 stops short.
    EXPECT_FALSE(Physics::Raycast(Vector3(1, 10, 1), Vector3::down, hit, 9.5f, 1));
}

TEST(QueryTest, ProbeSkipsTheColliderItStartsInAndOnesItIsToldToSkip) {
    Engine engine;
    MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(50, 1, 50));
    // The car's box spans y = 0.5 to 1.5 and the plate lies below it at 0.2 to 0.3, so a ray from
    // y = 1 begins inside the car with the plate next and the ground last.
    Rigidbody* car = MakeBody("Car", Vector3(0, 1, 0), Vector3(2, 1, 4));
    car->SetIsKinematic(true);
    GameObject* plate = MakeBox("Plate", Vector3(0, 0.25f, 0), Vector3(1, 0.1f, 1));
    RaycastHit hit;
    // Starting inside the car's box, the ray does not report the car.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3::down, hit, 5));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Plate");
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3::down, hit, 5, LayerMask::kAll,
                                 QueryTriggerInteraction::UseGlobal, plate->GetComponent<Collider>()));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
    // From above, the car is hit; skipping it reaches the plate.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down, hit, 10));
    EXPECT_EQ(hit.rigidbody.get(), car);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down, hit, 10, LayerMask::kAll,
                                 QueryTriggerInteraction::UseGlobal, car->GetComponent<Collider>()));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Plate");
}

TEST(QueryTest, TriggersAreHitAsTheSettingOrTheQuerySays) {
    Engine engine;
    MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(50, 1, 50));
    MakeBox("Zone", Vector3(0, 2, 0), Vector3(2, 2, 2))->GetComponent<Collider>()->SetIsTrigger(true);
    // The result of Raycast is dropped because a hit that was not filled in has an empty collider,
    // which reads as "none".
    auto firstHit = [](QueryTriggerInteraction q) {
        RaycastHit hit;
        Physics::Raycast(Vector3(0, 10, 0), Vector3::down, hit, 100, LayerMask::kAll, q);
        return hit.collider ? hit.collider->gameObject()->name() : std::string("none");
    };
    EXPECT_EQ(firstHit(QueryTriggerInteraction::UseGlobal), "Zone");
    EXPECT_EQ(firstHit(QueryTriggerInteraction::Ignore), "Ground");
    // This changes what UseGlobal means; an explicit Ignore or Collide in the query still
    // overrides it.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(firstHit(QueryTriggerInteraction::UseGlobal), "Ground");
    EXPECT_EQ(firstHit(QueryTriggerInteraction::Collide), "Zone");
    // The sphere spans y = 1.5 to 2.5, inside Zone and clear of the ground, so the trigger is the
    // one thing it could find.
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 2, 0), 0.5f).empty());
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 2, 0), 0.5f, LayerMask::kAll, QueryTriggerInteraction::Collide).size(), 1u);
}

TEST(QueryTest, HitsOnACompoundBodyNameTheChildCollider) {
    Engine engine;
    GameObject* root = GameObject::Create("Car");
    MakeBox("Front", Vector3(0, 0, 2), Vector3(1, 1, 1), root->transform());
    GameObject* back = MakeBox("Back", Vector3(0, 0, -2), Vector3(1, 1, 1), root->transform());
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    RaycastHit hit;
    // The ray meets the child Back. The collider names that child, while rigidbody and transform
    // name the root that owns the body.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, -2), Vector3::down, hit, 10));
    EXPECT_EQ(hit.collider.get(), back->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody.get(), rb);
    EXPECT_EQ(hit.transform.get(), root->transform());
    // The boxes span z = -2.5 to -1.5 and 1.5 to 2.5, so a ray at z = 0 goes through the gap. A
    // hit here would mean the body was treated as one solid block.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down, hit, 10));

    // Moved by code, without a step in between: queries see the new pose.
    root->transform()->SetPosition(Vector3(10, 0, 0));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, -2), Vector3::down, hit, 10));
    ASSERT_TRUE(Physics::Raycast(Vector3(10, 5, 2), Vector3::down, hit, 10));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Front");

    // The near faces are 1.5 from the centre, so a radius of 2.6 reaches both children.
    auto found = Physics::OverlapSphere(Vector3(10, 0, 0), 2.6f);
    EXPECT_EQ(found.size(), 2u);
    // A hit kept past its target's end reads as empty.
    Object::DestroyImmediate(back);
    // With Back gone, Front must still answer under its own collider. This also refills the hit,
    // whose copy is then kept while the whole car is destroyed.
    ASSERT_TRUE(Physics::Raycast(Vector3(10, 5, 2), Vector3::down, hit, 10));
    RaycastHit kept = hit;
    Object::DestroyImmediate(root);
    EXPECT_EQ(kept.collider.get(), nullptr);
    EXPECT_EQ(kept.rigidbody.get(), nullptr);
}

TEST(QueryTest, RaycastAllReportsEachColliderOnceNearestFirst) {
    Engine engine;
    // The boxes are made from far to near, at z = 10, 7 and 4, so a result in creation order would
    // fail. From z = -5 the near faces at 3.5 and 9.5 give 8.5 for Box2 and 14.5 for Box0.
    for (int i = 0; i < 3; ++i) MakeBox("Box" + std::to_string(i), Vector3(0, 0, 10.0f - 3 * i), Vector3(1, 1, 1));
    auto hits = Physics::RaycastAll(Vector3(0, 0, -5), Vector3::forward, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "Box2");
    EXPECT_EQ(hits[2].collider->gameObject()->name(), "Box0");
    EXPECT_NEAR(hits[0].distance, 8.5f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 14.5f, 1e-3f);
}

TEST(QueryTest, SphereCastStopsAtTheFirstSurfaceAndIgnoresWhatItStartsIn) {
    Engine engine;
    MakeBox("Wall", Vector3(0, 0, 10), Vector3(4, 4, 1));
    MakeBox("Around", Vector3(0, 0, 0), Vector3(3, 3, 3));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0, 0), 0.5f, Vector3::forward, hit, 20));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
    // Distance is how far the sphere's centre travels: the wall's face is at z = 9.5 and the
    // radius is 0.5, so the centre stops at 9. The point lies on the wall itself, at 9.5.
    EXPECT_NEAR(hit.distance, 9.0f, 0.02f);
    EXPECT_NEAR(hit.point.z, 9.5f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // A length of 8.9 ends just before contact at 9, and Around, which encloses the start, must
    // not be reported instead.
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 0, 0), 0.5f, Vector3::forward, hit, 8.9f));
}

TEST(QueryTest, OverlapAndCheckSphere) {
    Engine engine;
    MakeBox("A", Vector3(0, 0, 0), Vector3(1, 1, 1));
    MakeBox("B", Vector3(3, 0, 0), Vector3(1, 1, 1))->SetLayer(8);
    GameObject* s = GameObject::Create("S");
    s->transform()->SetPosition(Vector3(0, 3, 0));
    s->AddComponent<SphereCollider>()->SetRadius(1);
    auto names = [](const std::vector<Collider*>& v) {
        std::vector<std::string> out;
        for (auto* c : v) out.push_back(c->gameObject()->name());
        // Sorted so that the test does not depend on the order in which overlaps are returned.
        std::sort(out.begin(), out.end());
        return out;
    };
    // A ends at x = 0.5 and B begins at 2.5, both 1 away from the centre at 1.5. A radius of 1.1
    // touches both and 0.9 touches neither.
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(1.5f, 0, 0), 1.1f)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(1.5f, 0, 0), 1.1f, 1 << 8)), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(1.5f, 0, 0), 0.9f).empty());
    // S reaches down to y = 2 and the probe up to 2.1, so they overlap by 0.1. Box A ends at y =
    // 0.5, below the probe's lowest point at 1.1, so skipping S leaves nothing.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 1.6f, 0), 0.5f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 1.6f, 0), 0.5f, LayerMask::kAll, QueryTriggerInteraction::UseGlobal,
                                      s->GetComponent<Collider>()));
}

TEST(QueryTest, ClosestPointsAndBoundsFollowTheShape) {
    Engine engine;
    GameObject* box = MakeBox("Box", Vector3(5, 0, 0), Vector3(2, 2, 2));
    box->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    auto* bc = box->GetComponent<Collider>();
    Vector3 p = bc->ClosestPoint(Vector3(10, 0, 0));
    // Turned 45 degrees, the box of side 2 points an edge along x, at half its diagonal: 5 +
    // 1.414.
    EXPECT_NEAR(p.x, 5 + std::sqrt(2.0f), 1e-4f);
    // A point inside the shape comes back unchanged.
    EXPECT_EQ(bc->ClosestPoint(Vector3(5.2f, 0.1f, 0)), Vector3(5.2f, 0.1f, 0));
    Bounds b = bc->bounds();
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(bc->ClosestPointOnBounds(Vector3(10, 0, 0)).x, 5 + std::sqrt(2.0f), 1e-3f);

    GameObject* cap = GameObject::Create("Capsule");
    cap->transform()->SetLocalScale(Vector3(2, 2, 2));
    auto* cc = cap->AddComponent<CapsuleCollider>();  // radius 0.5, height 2, along y, doubled
    // Doubling gives radius 1 and height 4, so the top is at y = 2. The straight part runs from y
    // = -1 to 1, so a point level with y = 0.5 meets the side at x = 1.
    EXPECT_EQ(cc->ClosestPoint(Vector3(0, 10, 0)), Vector3(0, 2, 0));
    EXPECT_EQ(cc->ClosestPoint(Vector3(5, 0.5f, 0)), Vector3(1, 0.5f, 0));

    RaycastHit hit;
    // Tests this one collider. The capsule's side is at z = -1, so a ray from z = -5 travels 4.
    ASSERT_TRUE(cc->Raycast(Ray(Vector3(0, 0, -5), Vector3::forward), hit, 10));
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    EXPECT_EQ(hit.collider.get(), cc);
    EXPECT_FALSE(cc->Raycast(Ray(Vector3(0, 0, -5), Vector3::back), hit, 10));
}

}  // namespace

namespace {

TEST(QueryTest, ChildCollidersKeepTheirNamesWhileABodyGainsAndLosesThem) {
    Engine engine;
    GameObject* root = GameObject::Create("Car");
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    std::vector<GameObject*> cubes;
    auto add = [&](int slot) {
        cubes.push_back(MakeBox("Cube" + std::to_string(slot), Vector3(2.0f * slot, 0, 0), Vector3(1, 1, 1), root->transform()));
    };
    // Cubes sit 2 apart, so slot 3 is probed at x = 6. The "(static)" suffix makes the comparison
    // fail when a cube is found but no longer belongs to the body.
    auto nameAt = [](int slot) {
        RaycastHit hit;
        if (!Physics::Raycast(Vector3(2.0f * slot, 5, 0), Vector3::down, hit, 10)) return std::string("none");
        return hit.collider->gameObject()->name() + (hit.rigidbody ? "" : "(static)");
    };
    for (int i = 0; i < 5; ++i) add(i);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(nameAt(i), "Cube" + std::to_string(i));
    // Two removals and an addition fall between queries, with one step after them. If removing a
    // cube shifted the others' places without updating their owners, a ray would report a
    // neighbour's name.
    cubes[1]->SetActive(false);
    add(5);                     // added after a removal, before the next build
    cubes[3]->SetActive(false);
    Steps(1);
    const char* expected[] = {"Cube0", "none", "Cube2", "none", "Cube4", "Cube5"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(nameAt(i), expected[i]) << i;
    // No step follows, so the query itself has to pick up the returned cube.
    cubes[1]->SetActive(true);
    EXPECT_EQ(nameAt(1), "Cube1");
}

}  // namespace

namespace {

// Rays against boxes and spheres are solved in closed form: turned boxes, spheres, shapes on a body, and rays that
// start inside, graze a face or stop short.
TEST(QueryTest, RaysMeetTurnedBoxesAndSpheresWhereTheGeometrySays) {
    Engine engine;
    GameObject* turned = MakeBox("Turned", Vector3(0, 0, 0), Vector3(2, 2, 2));
    turned->transform()->SetRotation(Quaternion::Euler(0, 0, 45));  // a diamond in the x-y plane
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition(Vector3(10, 0, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(1.5f);
    Rigidbody* body = MakeBody("Body", Vector3(20, 0, 0), Vector3(2, 4, 2));
    body->SetIsKinematic(true);
    const float diagonal = std::sqrt(2.0f);
    struct Case {
        Vector3 origin, direction;
        float length;
        const char* expected;  // null: no hit
        float distance;
        Vector3 normal;
    };
    // The diamond's upper right face is x + y = 1.414. At x = 0.3 it is met at y = 1.114, a
    // distance of 10 - 1.114 = 10.3 - 1.414. The offset of 0.3 keeps the ray off the corner, where
    // two faces meet and the normal would be ambiguous. The ball spans x = 8.5 to 11.5, so a ray
    // at 11.55 misses it by 0.05.
    const Case cases[] = {
        {{0.3f, 10, 0}, Vector3::down, 20, "Turned", 10.3f - diagonal, Vector3(1, 1, 0).normalized()},
        {{-10, 0.3f, 0}, Vector3::right, 20, "Turned", 10.3f - diagonal, Vector3(-1, 1, 0).normalized()},
        {{0, 10, 0}, Vector3::down, 8, nullptr, 0, {}},              // stops short
        {{0, 0, 0}, Vector3::right, 8, nullptr, 0, {}},              // starts inside the box, ends before the ball
        {{0, 0, 0}, Vector3::right, 20, "Ball", 8.5f, Vector3::left},  // leaves the box, meets the ball
        {{10, 10, 0}, Vector3::down, 20, "Ball", 8.5f, Vector3::up},
        {{10, 0, 0}, Vector3::up, 20, nullptr, 0, {}},               // starts inside the ball
        {{11.55f, 10, 0}, Vector3::down, 20, nullptr, 0, {}},         // passes beside the ball
        {{20, 10, 0}, Vector3::down, 20, "Body", 8, Vector3::up},
        {{20, 0, -10}, Vector3::forward, 20, "Body", 9, Vector3::back},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit, c.length);
        // Stops the test on a mismatch, because the checks below read a collider that exists only
        // after a hit.
        ASSERT_EQ(found, c.expected != nullptr) << "case " << i;
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expected) << "case " << i;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << "case " << i;
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0, 1e-3f) << "case " << i;
        EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + c.direction * c.distance), 0, 1e-3f) << "case " << i;
    }
    // Down the hair-thin seam between two turned road slabs the ray still finds the road.
    const Quaternion turn = Quaternion::Euler(0, 30, 0);
    GameObject* slabA = MakeBox("SlabA", Vector3(40, 0, 0), Vector3(2, 1, 2));
    // The centres are 2.00002 apart for slabs 2 wide, leaving a gap of 0.00002, and the ray at
    // 1.00001 goes down its middle. Applying the turn to both offsets keeps the gap and the ray
    // aligned with the slabs.
    GameObject* slabB = MakeBox("SlabB", Vector3(40, 0, 0) + turn * Vector3(2.00002f, 0, 0), Vector3(2, 1, 2));
    slabA->transform()->SetRotation(turn);
    slabB->transform()->SetRotation(turn);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(40, 10, 0) + turn * Vector3(1.00001f, 0, 0), Vector3::down, hit, 20));
    // The slab tops are at y = 0.5, 9.5 below the start; the tolerance is wider here than for the
    // rays above.
    EXPECT_NEAR(hit.distance, 9.5f, 0.011f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
}

// Queries between steps see colliders moved by code, whichever transform of their chain was moved.
TEST(QueryTest, QueriesSeeCollidersMovedThroughAParentOrALinkOfTheirBody) {
    Engine engine;
    MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(200, 1, 200));
    GameObject* holder = GameObject::Create("Holder");
    MakeBox("Plate", Vector3(0, 3, 0), Vector3(2, 0.2f, 2), holder->transform());
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition(Vector3(50, 0, 0));
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* arm = GameObject::Create("Arm", car->transform());
    MakeBox("Roof", Vector3(50, 5, 0), Vector3(2, 0.2f, 2), arm->transform());
    // A miss gives -1, which cannot be confused with the ground at 0.
    auto heightAt = [](float x) {
        RaycastHit hit;
        return Physics::Raycast(Vector3(x, 20, 0), Vector3::down, hit, 50) ? hit.point.y : -1.0f;
    };
    EXPECT_NEAR(heightAt(0), 3.1f, 1e-3f);
    EXPECT_NEAR(heightAt(50), 5.1f, 1e-3f);
    holder->transform()->SetPosition(Vector3(30, 0, 0));  // the plate's parent has no collider of its own
    EXPECT_NEAR(heightAt(0), 0, 1e-3f);
    EXPECT_NEAR(heightAt(30), 3.1f, 1e-3f);
    // Raising the arm by 2 lifts Roof's centre from 5 to 7, and half its thickness of 0.2 puts the
    // top at 7.1.
    arm->transform()->SetLocalPosition(Vector3(0, 2, 0));  // a link between the body and its child collider
    EXPECT_NEAR(heightAt(50), 7.1f, 1e-3f);
    car->transform()->SetPosition(Vector3(70, 0, 0));
    EXPECT_NEAR(heightAt(50), 0, 1e-3f);
    EXPECT_NEAR(heightAt(70), 7.1f, 1e-3f);
    // Moved by the simulation, the body leaves its child's world pose unread; the link must still count.
    car->GetComponent<Rigidbody>()->MovePosition(Vector3(80, 0, 0));
    // The kinematic body reaches its MovePosition target during this step, carrying arm and roof
    // along at an unchanged height.
    Steps(1);
    EXPECT_NEAR(heightAt(80), 7.1f, 1e-3f);
    // The arm's local height goes from 2 to 4, so the top rises from 7.1 to 9.1.
    arm->transform()->SetLocalPosition(Vector3(0, 4, 0));
    EXPECT_NEAR(heightAt(80), 9.1f, 1e-3f);
}

}  // namespace
