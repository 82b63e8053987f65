/*
 * Checks the scalar math helpers, mainly where a plain implementation would go wrong: ties in
 * rounding, negative zero, angles that cross 360, equal interpolation ends, empty lists and zero
 * time steps. Most tests are tables of inputs with hand-worked results. The damping and noise
 * tests instead run many steps and check properties such as bounds and convergence.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(Mathf, RoundIsHalfToEven) {
    struct Case { float in; float out; };
    // Ties go to the even neighbour, so 0.5 and 2.5 round down but 1.5 rounds up. 0.49999997
    // catches rounding done as floor(x + 0.5), since that sum becomes 1 in float.
    const Case cases[] = {{0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {-0.5f, -0.0f}, {-1.5f, -2.0f},
                          {-2.5f, -2.0f}, {0.49999997f, 0.0f}, {2.6f, 3.0f}, {-2.6f, -3.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
    // 0.0 and -0.0 compare equal, so the table cannot tell them apart; the sign bit needs its own
    // check.
    EXPECT_TRUE(std::signbit(Mathf::Round(-0.5f)));
}

TEST(Mathf, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(Mathf, LerpClampsAndInverseLerpGuardsEqualEnds) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends would mean dividing zero by zero; the result is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(Mathf, AnglesWrapTheShortWay) {
    struct Case { float a, b, delta; };
    // From 10 to 350 is 340 degrees forwards or 20 back, so -20. An exact half turn is reported as
    // +180.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {-720, 90, 90}, {30, 30, 0}};
    for (const auto& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " " << c.b;
    // The result is not wrapped into 0..360: 350 plus half of 20 is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
}

TEST(Mathf, RepeatAndPingPong) {
    EXPECT_NEAR(Mathf::Repeat(7.5f, 3.0f), 1.5f, 1e-5f);
    // The result stays within 0..length for negative input too, unlike std::fmod, which would give
    // -0.5.
    EXPECT_NEAR(Mathf::Repeat(-0.5f, 3.0f), 2.5f, 1e-5f);
    // Rises to 3 and then falls, so 4 maps to 2. The full cycle is 6, so 7 maps to 1.
    EXPECT_NEAR(Mathf::PingPong(4.0f, 3.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(7.0f, 3.0f), 1.0f, 1e-5f);
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    // v is the velocity, which SmoothDamp updates and reads again on the next call, so it must
    // persist across the loop.
    float v = 0.0f, x = 0.0f;
    for (int i = 0; i < 200; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    // A speed limit caps the step; a zero time step changes nothing.
    v = 0.0f;
    // A speed of 5 over 0.1 s allows a step of at most 0.5.
    EXPECT_LE(Mathf::SmoothDamp(0.0f, 100.0f, v, 0.1f, 5.0f, 0.1f), 0.5f + 1e-5f);
    v = 1.0f;
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 100.0f, v, 0.1f, Mathf::Infinity, 0.0f), 2.0f);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the values: 0.5 is tiny next to a million. Close to zero it
    // shrinks, so 1e-30 does not count as zero.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, MixedIntAndFloatArgumentsPickTheFloatOverload) {
    float speed = 0.25f;
    // Choosing the int overload would truncate 0.25 to 0.
    EXPECT_EQ(Mathf::Max(0, speed), 0.25f);
    EXPECT_EQ(Mathf::Clamp(speed, 0, 1), 0.25f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Abs(-3), 3);
}

TEST(Mathf, MinMaxOfLists) {
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
    // A bare {} has no element type to deduce, so the list type is spelled out. An empty list
    // gives 0.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}

TEST(Mathf, PowersOfTwo) {
    struct Case { int v; bool pow2; int closest; };
    // 3 lies midway between 2 and 4 and goes up, as does 6. Zero and negative numbers give 0.
    const Case cases[] = {{1, true, 1}, {2, true, 2}, {3, false, 4}, {5, false, 4}, {6, false, 8},
                          {1000, false, 1024}, {0, false, 0}, {-4, false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.v), c.pow2) << c.v;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.v), c.closest) << c.v;
    }
}

TEST(Mathf, PerlinNoiseIsSmoothBoundedAndVaried) {
    // Start at the opposite ends of the range so that the samples pull them apart.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        float x = i * 0.173f - 300.0f, y = i * 0.0711f + 5.0f;
        float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        lo = Mathf::Min(lo, n);
        hi = Mathf::Max(hi, n);
        // Continuous: a tiny step moves the value a tiny amount.
        ASSERT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 1e-2f);
    }
    // A constant field would pass the bounds and continuity checks; these two demand real
    // variation.
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
    // Lattice points sit at the midpoint, and the field is repeatable.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(1.25f, 2.5f), Mathf::PerlinNoise(1.25f, 2.5f));
}

}  // namespace
}  // namespace engine
