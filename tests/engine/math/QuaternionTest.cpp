/*
 * Checks that rotations keep one set of conventions: left-handed turns, degrees, and Euler angles
 * applied z, then x, then y. Results are compared by rotating known vectors or through
 * SameRotation, because a quaternion and its negation mean the same turn. The remaining tests
 * cover inputs with no unique answer, such as zero vectors, opposite directions and looking
 * straight up.
 */
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

TEST(Quaternion, AngleAxisTurnsTheLeftHandedWay) {
    struct Case { float angle; Vector3 axis, in, out; };
    // A quarter turn about up carries forward to right. The axis need not have unit length, as (0,
    // 5, 0) shows.
    const Case cases[] = {
        {90, Vector3::up, Vector3::forward, Vector3::right},
        {-90, Vector3::up, Vector3::forward, Vector3::left},
        {90, Vector3::right, Vector3::up, Vector3::forward},
        {90, Vector3::forward, Vector3::right, Vector3::up},
        {180, Vector3(0, 5, 0), Vector3(1, 2, 3), Vector3(-1, 2, -3)},
    };
    for (const auto& c : cases) EXPECT_TRUE(Near(Quaternion::AngleAxis(c.angle, c.axis) * c.in, c.out)) << c.angle;
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Vector3 angles[] = {{30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {-75, 200, 33}, {89, -120, 270}};
    for (const auto& e : angles) {
        // A product applies its rightmost factor first, so z stands last.
        Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
                              Quaternion::AngleAxis(e.z, Vector3::forward);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), expected)) << e.x << " " << e.y << " " << e.z;
    }
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right));
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // Angles already in [0, 360) with x away from +-90 come back as given.
    const Vector3 exact[] = {{0, 0, 0}, {10, 20, 30}, {300, 45, 350}, {80, 359, 1}, {0, 180, 0}, {275, 10, 190}};
    for (const auto& e : exact) EXPECT_TRUE(Near(Quaternion::Euler(e).eulerAngles(), e, 2e-3f)) << e.x << " " << e.y;
    // Otherwise the same rotation comes back, in range, including straight up and down.
    const Vector3 any[] = {{-30, -40, -50}, {90, 30, 0}, {-90, 10, 20}, {90, 0, 45}, {135, 0, 0}, {720, -1, 361}};
    for (const auto& e : any) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // The upper end is excluded: a tiny negative angle must not come back as exactly 360.
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), Quaternion::Euler(e), 1e-5f)) << e.x << " " << e.y;
    }
}

TEST(Quaternion, ZeroVectorsGiveIdentity) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero, Vector3::forward), Quaternion::identity);
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::zero), Quaternion::identity);
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
    // The last two run along the default up vector, where up gives no hint of roll. Forward must
    // still be right, and the roll check further down skips them.
    const Vector3 dirs[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {3, 4, 5}, {-2, -0.5f, 0.1f}, {0, 1, 0}, {0, -3, 0}};
    for (const auto& d : dirs) {
        Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward, d.normalized())) << d.x << " " << d.y << " " << d.z;
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // Up stays in the vertical plane through forward, on the upper side (roll-free).
        Vector3 up = q * Vector3::up, right = q * Vector3::right;
        if (std::fabs(d.normalized().y) < 0.99f) {
            EXPECT_NEAR(right.y, 0.0f, 1e-5f);
            EXPECT_GT(up.y, 0.0f);
        }
    }
    // With an explicit up vector, the rotation rolls until its own up matches it.
    Quaternion tilted = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    EXPECT_TRUE(Near(tilted * Vector3::up, Vector3::right));
}

TEST(Quaternion, FromToRotationIncludingOpposite) {
    // For opposite directions the cross product is zero, so an axis has to be picked some other
    // way. The last pair differs only in length, which does not matter.
    const std::pair<Vector3, Vector3> cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}, {-3, 1, 0.5f}}, {{0, 0, 1}, {0, 0, -1}}, {{0, 2, 0}, {0, 1, 0}}};
    for (const auto& [from, to] : cases)
        EXPECT_TRUE(Near(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized()));
}

TEST(Quaternion, InverseAngleAndToAngleAxis) {
    Quaternion q = Quaternion::Euler(20, 130, -40);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(70, Vector3(1, 1, 0))), 70.0f, 1e-3f);
    // Exactly 0 is expected, although the dot product of q with itself may be slightly off 1
    // through rounding.
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    float angle;
    Vector3 axis;
    Quaternion::AngleAxis(120.0f, Vector3(0, 0, -2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    // The axis comes back with unit length: (0, 0, -2) returns as (0, 0, -1).
    EXPECT_TRUE(Near(axis, Vector3::back));
}

TEST(Quaternion, InterpolationTakesTheShortWay) {
    // 350 is the same turn as -10, so the two are 20 degrees apart through zero. Halfway must be 0
    // degrees, not 180.
    Quaternion a = Quaternion::AngleAxis(10, Vector3::up), b = Quaternion::AngleAxis(350, Vector3::up);
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        float expected = 10.0f - 20.0f * t;
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, t), Quaternion::AngleAxis(expected, Vector3::up))) << t;
        // Blending components does not turn at a perfectly even rate, so Lerp is allowed 0.1
        // degrees.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, t), Quaternion::AngleAxis(expected, Vector3::up)), 0.0f,
                    0.1f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    Quaternion step = Quaternion::RotateTowards(Quaternion::identity, Quaternion::AngleAxis(90, Vector3::right), 30);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, step), 30.0f, 1e-2f);
    // A step of 100 exceeds the 20 degrees that remain and stops at b.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 100), b));
}

}  // namespace
}  // namespace engine
