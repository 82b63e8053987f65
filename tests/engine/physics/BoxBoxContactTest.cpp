// Box-on-face contacts against the simulation's general box test, and a resting box falling asleep.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include <cmath>
#include <random>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/BoxBoxContact.h"

namespace {
using namespace physics_test;

// A contact as a place on the small box and its distance from the large one, which is negative
// where the boxes overlap.
struct Point {
    btVector3 onSmall;
    btScalar distance;
};

/// What the general test reports, as points on the first box with their normal from the second box.
struct Collect : btDiscreteCollisionDetectorInterface::Result {
    std::vector<Point> points;
    btVector3 normal{0, 0, 0};
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    // Bullet hands over the point on the second box and a normal leading from it to the first, so
    // moving by the signed depth along the normal gives the point on the first. With an upward
    // normal and a depth of -0.1 that point lies 0.1 lower.
    void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override {
        normal = normalOnB;
        points.push_back({pointOnB + normalOnB * depth, depth});
    }
};

// Turns by up to tilt radians either way about a random axis and shifts by up to spread in world x
// and z, and by 0.3 in y. A tilt of 3.2 is just over half a turn, so it reaches any orientation.
btTransform Pose(std::mt19937& rng, const btVector3& around, btScalar spread, btScalar tilt) {
    std::uniform_real_distribution<btScalar> unit(-1, 1);
    btQuaternion q(btVector3(unit(rng), unit(rng), unit(rng)).normalized(), tilt * unit(rng));
    btVector3 offset(unit(rng) * spread, unit(rng) * 0.3f, unit(rng) * spread);
    return btTransform(q, around + offset);
}

// Wherever the shortcut decides, its corners, distances and normal are the general test's.
TEST(BoxBoxContactTest, CornersOnAFaceAreTheGeneralTestsContacts) {
    struct Case {
        const char* what;
        btVector3 largeHalf, smallHalf;
        btTransform largePose;
        btScalar spread, tilt;
    };
    const btTransform turned(btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.7f), btVector3(4, -1, 2));
    const Case cases[] = {
        {"debris on the ground", {165, 0.5f, 165}, {0.25f, 0.25f, 0.25f}, btTransform::getIdentity(), 3, 3.2f},
        {"debris on a turned road slab", {2.5f, 0.05f, 6}, {0.25f, 0.25f, 0.25f}, turned, 3, 3.2f},
        {"a flat plank near the edges", {1.5f, 0.5f, 1.5f}, {0.6f, 0.1f, 0.3f}, btTransform::getIdentity(), 1.8f, 0.4f},
        {"a kerb block against a car's side", {1.275f, 1.5f, 2.5f}, {0.1f, 0.15f, 0.5f}, turned, 2.5f, 0.6f},
        {"a long rod across a box's face", {1.5f, 0.5f, 1.5f}, {0.05f, 0.05f, 1.2f}, btTransform::getIdentity(), 1.0f, 3.2f},
    };
    // The fixed seed repeats the same number sequence on each run, so a pose index in a failure
    // message can be found again.
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        btBoxShape large(c.largeHalf), small(c.smallHalf);
        // Worked out in the large box's own space and then carried to the world, so it also suits
        // the turned boxes. Debris on the ground is centred at 0.5 + 0.2 = 0.7, which puts a flat
        // cube 0.05 deep before the random shift.
        const btVector3 above = c.largePose(btVector3(0, c.largeHalf.y() + c.smallHalf.y() * 0.8f, 0));
        int decided = 0, refused = 0;
        for (int i = 0; i < 6000; ++i) {
            const btTransform pose = Pose(rng, above, c.spread, c.tilt);
            btVector3 normal, corners[4];
            btScalar distances[4];
            int count = 0;
            // False means that the shortcut does not decide this pose. Its outputs are not read
            // then, and the pose is counted and skipped.
            if (!engine::BoxBoxContact::CornersOnFace(small, pose, large, c.largePose, normal, corners, distances, count)) {
                ++refused;
                continue;
            }
            ++decided;
            Collect general;
            btDiscreteCollisionDetectorInterface::ClosestPointInput input;
            input.m_transformA = pose;
            input.m_transformB = c.largePose;
            btBoxBoxDetector(&small, &large).getClosestPoints(input, general, nullptr);
            ASSERT_EQ(count, static_cast<int>(general.points.size())) << "pose " << i;
            // The shortcut may also decide that there is no contact. The general test has just
            // agreed, and there is no normal to compare.
            if (count == 0) continue;
            EXPECT_LT((general.normal - normal).length(), 1e-3f) << "pose " << i;
            // The two tests may list their points in a different order, so each general point is
            // looked up among the corners. The counts are equal by now.
            for (const Point& p : general.points) {
                bool found = false;
                for (int k = 0; k < count && !found; ++k)
                    found = (corners[k] - p.onSmall).length() < 2e-3f && std::fabs(distances[k] - p.distance) < 2e-3f;
                EXPECT_TRUE(found) << "pose " << i << ": no corner at the general test's point";
            }
        }
        // Both ways out are taken: the shortcut where it holds, the general test near edges and deep inside.
        EXPECT_GT(decided, 1500);
        EXPECT_GT(refused, 300);
    }
}

// A box that has come to rest sleeps 0.4 s later, not Bullet's 2 s, and lies on the ground as before.
TEST(BoxBoxContactTest, ARestingBoxSleepsAfterFourTenthsOfASecond) {
    Engine engine;
    MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(330, 1, 330));
    Rigidbody* cube = MakeBody("Cube", Vector3(0, 0.6f, 0), Vector3(0.5f, 0.5f, 0.5f), 0.45f);
    cube->SetVelocity(Vector3(3, 0, 0));
    // -1 stands for not yet. `still` is the step at which the present rest began, and `asleep` is
    // the first step that found the cube sleeping, which also ends the loop.
    int still = -1, asleep = -1;
    for (int step = 0; step < 400 && asleep < 0; ++step) {
        PhysicsWorld::Get().Simulate(0.02f);
        if (still < 0 && cube->velocity().magnitude() < 0.1f && cube->angularVelocity().magnitude() < 0.1f) still = step;
        // Picking up speed again, as after a bounce, cancels the rest, so the wait is measured
        // from the last time the cube became slow.
        if (still >= 0 && cube->velocity().magnitude() >= 0.1f) still = -1;
        if (cube->IsSleeping()) asleep = step;
    }
    ASSERT_GE(still, 0);
    ASSERT_GE(asleep, 0) << "never slept";
    // 0.4 s is 20 steps of 0.02 s. The window allows for the test's own idea of rest differing by
    // a few steps from the simulation's.
    EXPECT_GE(asleep - still, 18);
    EXPECT_LE(asleep - still, 24);
    EXPECT_NEAR(cube->transform()->position().y, 0.25f, 0.05f);
    EXPECT_GT(cube->transform()->position().x, 0.3f);  // it slid before it stopped
}

}  // namespace
