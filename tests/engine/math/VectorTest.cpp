/*
 * Checks the vector types, mostly Vector3, with a few matching checks on the two- and
 * four-component ones. The tests concentrate on degenerate input: vectors too short to normalise,
 * parallel or opposite directions, zero projection axes, and steps that would pass their target.
 * Vector equality has a small tolerance, so tests that need an exact zero compare squared lengths
 * instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

TEST(Vector3, NormalisingATinyVectorGivesZero) {
    // The third vector is about 8.7e-6 long and still counts as zero, while 2e-5 below normalises;
    // the cutoff lies between them.
    const Vector3 tiny[] = {Vector3(), Vector3(1e-6f, 0, 0), Vector3(5e-6f, 5e-6f, 5e-6f)};
    for (const auto& v : tiny) {
        // Comparing with Vector3::zero would also accept a vector that is merely tiny.
        EXPECT_EQ(v.normalized().sqrMagnitude(), 0.0f);
        Vector3 w = v;
        w.Normalize();
        EXPECT_EQ(w.sqrMagnitude(), 0.0f);
    }
    EXPECT_NEAR(Vector3(2e-5f, 0, 0).normalized().x, 1.0f, 1e-6f);
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero);
    EXPECT_EQ(Vector4(0, 0, 0, 1e-6f).normalized(), Vector4::zero);
}

TEST(Vector3, AngleNeverNaNAndIsZeroForParallel) {
    const Vector3 vs[] = {{1, 2, 3}, {0.1f, 0.7f, -0.3f}, {1e4f, -3e3f, 7}, {0.577f, 0.577f, 0.577f}};
    for (const auto& v : vs) {
        EXPECT_EQ(Vector3::Angle(v, v), 0.0f);
        for (float k : {0.37f, 3.3f, 1e3f}) {
            // Rounding can push the cosine just past 1 or -1, where acos returns NaN, so it has to
            // be clamped.
            float same = Vector3::Angle(v, v * k), opposite = Vector3::Angle(v, v * -k);
            EXPECT_FALSE(std::isnan(same));
            EXPECT_FALSE(std::isnan(opposite));
            // Close to 0 and 180 degrees acos magnifies rounding: an error of 6e-8 in the cosine
            // is already about 0.02 degrees.
            EXPECT_NEAR(same, 0.0f, 0.05f);
            EXPECT_NEAR(opposite, 180.0f, 0.05f);
        }
    }
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2(1, 1), Vector2(1, 1) * 7.0f), 0.0f, 0.05f);
}

TEST(Vector3, SignedAngleFollowsAngleAxisHandedness) {
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
    // In 2D a counter-clockwise turn is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
}

TEST(Vector3, ProjectionsAndReflection) {
    Vector3 v(3, 4, 5);
    // The axis length must cancel out: the dot product 8 over the squared length 4, times (0, 2,
    // 0), gives (0, 4, 0).
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3(0, 2, 0)), Vector3(0, 4, 0)));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up), Vector3(3, 0, 5)));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0)));
    EXPECT_TRUE(Near(Vector3::Scale(v, Vector3(2, 0, -1)), Vector3(6, 0, -5)));
}

TEST(Vector3, LerpClampsMoveTowardsAndClampMagnitudeStop) {
    Vector3 a(0, 0, 0), b(10, 0, 0);
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 3.0f), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 30.0f), b);
    // (3, 4, 0) has length 5, so a limit of 2.5 halves it and a limit of 9 leaves it alone.
    EXPECT_NEAR(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2.5f).magnitude(), 2.5f, 1e-5f);
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 4, 0), 9.0f), Vector3(3, 4, 0));
}

TEST(Vector3, EqualityIsApproximate) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000005f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0001f));
}

TEST(Vector3, SlerpAndRotateTowardsKeepArcAndLength) {
    // Direction and length are blended separately: halfway is 45 degrees, with a length midway
    // between 1 and 3.
    Vector3 s = Vector3::Slerp(Vector3::forward, Vector3::right * 3.0f, 0.5f);
    EXPECT_TRUE(Near(s, Vector3(1, 0, 1).normalized() * 2.0f));
    // Opposite directions still give a point on the arc, not the origin.
    EXPECT_NEAR(Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f).magnitude(), 1.0f, 1e-5f);
    // Takes separate limits for the angle, in radians, and the length. It turns 45 of the 90
    // degrees and grows from 1 to 1.5 on the way to 2.
    Vector3 r = Vector3::RotateTowards(Vector3::forward, Vector3::right * 2.0f, Mathf::PI / 4.0f, 0.5f);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::forward), 45.0f, 1e-3f);
    EXPECT_NEAR(r.magnitude(), 1.5f, 1e-5f);
    // Ten radians is more than the quarter turn needed, so it stops at the target.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right, 10.0f, 0.0f), Vector3::right));
}

TEST(Vector3, SmoothDampReachesTarget) {
    // Both start at zero. vel carries the velocity from call to call, and 300 steps of 0.02 s make
    // 6 s, thirty times the smoothing time.
    Vector3 vel, p;
    Vector3 target(3, -2, 8);
    for (int i = 0; i < 300; ++i) p = Vector3::SmoothDamp(p, target, vel, 0.2f, Mathf::Infinity, 0.02f);
    EXPECT_TRUE(Near(p, target, 1e-3f));
    Vector2 v2, p2;
    for (int i = 0; i < 300; ++i) p2 = Vector2::SmoothDamp(p2, Vector2(1, 1), v2, 0.2f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(p2.x, 1.0f, 1e-3f);
}

TEST(Vector3, ConversionsAndIndexing) {
    Vector3 v(Vector2(1, 2), 3);
    EXPECT_EQ(v, Vector3(1, 2, 3));
    EXPECT_EQ(static_cast<Vector2>(v), Vector2(1, 2));
    EXPECT_EQ(static_cast<Vector3>(Vector4(v, 9)), v);
    // Indexing gives write access, so the sum below is 1 + 2 + 7.
    v[2] = 7;
    EXPECT_EQ(v[0] + v[1] + v[2], 10.0f);
    // Turned a quarter turn counter-clockwise: (x, y) becomes (-y, x).
    EXPECT_EQ(Vector2::Perpendicular(Vector2(1, 2)), Vector2(-2, 1));
}

}  // namespace
}  // namespace engine
