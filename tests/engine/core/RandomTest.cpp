#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"

namespace engine {
namespace {

TEST(RandomGenerator, SameSeedSameSequence) {
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
    // A saved state resumes the exact sequence.
    RandomGenerator::State s = a.state();
    std::vector<float> first;
    for (int i = 0; i < 10; ++i) first.push_back(a.Range(-5.0f, 5.0f));
    a.SetState(s);
    for (float f : first) EXPECT_EQ(a.Range(-5.0f, 5.0f), f);
}

TEST(RandomGenerator, GoldenValuesPinTheSequence) {
    // The core is standard PCG32: from the reference seeding (state 42, stream 54) it gives the published stream.
    constexpr uint64_t mult = 6364136223846793005ull, inc = (54ull << 1) | 1u;
    uint64_t st = (0 * mult + inc + 42) * mult + inc;
    RandomGenerator ref;
    ref.SetState({st, inc});
    for (uint32_t v : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(ref.NextUInt(), v);
    // Our seeding and range mapping are pinned too: changing them changes every seeded track.
    RandomGenerator g(12345);
    for (uint32_t v : {2476761756u, 642368276u, 629851838u, 3709978494u}) EXPECT_EQ(g.NextUInt(), v);
    RandomGenerator h(12345);
    EXPECT_EQ(h.Range(0, 1000), 576);
    EXPECT_FLOAT_EQ(h.Range(-1.0f, 1.0f), -0.70087397f);
}

TEST(RandomGenerator, IntRangeExcludesTheUpperEnd) {
    RandomGenerator g(7);
    struct Case { int min, max; };
    const Case cases[] = {{0, 3}, {-2, 2}, {5, 6}, {10, 4}};
    for (const auto& c : cases) {
        int lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        std::vector<int> seen(static_cast<size_t>(hi - lo + 1), 0);
        for (int i = 0; i < 4000; ++i) {
            int v = g.Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            ++seen[static_cast<size_t>(v - lo)];
        }
        // Every value but max is drawn; max never is (for max < min the range is (max, min]).
        for (int v = lo; v <= hi; ++v) {
            if (v == c.max)
                EXPECT_EQ(seen[static_cast<size_t>(v - lo)], 0) << c.min << ".." << c.max;
            else
                EXPECT_GT(seen[static_cast<size_t>(v - lo)], 0) << c.min << ".." << c.max << " value " << v;
        }
    }
    EXPECT_EQ(g.Range(9, 9), 9);
    int wide = g.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST(RandomGenerator, FloatRangeIncludesBothEnds) {
    RandomGenerator g(99);
    EXPECT_EQ(g.Range(2.5f, 2.5f), 2.5f);
    bool low = false, high = false;
    // A range one float step wide: every draw rounds to one end or the other, so both show up quickly.
    for (int i = 0; i < 200000 && !(low && high); ++i) {
        float v = g.Range(1.0f, 1.0000001f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 1.0000001f);
        low |= v == 1.0f;
        high |= v == 1.0000001f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
    for (int i = 0; i < 10000; ++i) {
        float v = g.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = g.Range(3.0f, -1.0f);
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 3.0f);
    }
}

TEST(RandomGenerator, SpherePointsAndRotations) {
    RandomGenerator g(3);
    Vector3 sum;
    for (int i = 0; i < 5000; ++i) {
        Vector3 in = g.insideUnitSphere();
        ASSERT_LE(in.sqrMagnitude(), 1.0f + 1e-6f);
        sum += in;
        ASSERT_NEAR(g.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(g.insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
        Quaternion q = g.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Centred: the mean of 5000 uniform points is well within 0.05 of the origin.
    EXPECT_LT((sum / 5000.0f).magnitude(), 0.05f);
}

TEST(Random, GlobalGeneratorIsSeedable) {
    Random::InitState(2024);
    float a = Random::value();
    int b = Random::Range(0, 100);
    RandomGenerator::State s = Random::state();
    float c = Random::Range(-1.0f, 1.0f);
    Random::InitState(2024);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 100), b);
    Random::SetState(s);
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), c);
    EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
}

}  // namespace
}  // namespace engine
