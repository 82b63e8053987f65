/*
 * Checks keyframe curves: evaluation between keys, behaviour outside the key range, and how the
 * key list is maintained. Expected values are worked out by hand from the cubic that joins two
 * keys. Keys are ordered by time and no two share a time, which the index results rely on.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(AnimationCurve, EmptyAndSingleKey) {
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    // With one key there is no segment to interpolate, so its tangents of 5 have no effect and 7
    // comes back at any time.
    AnimationCurve one{Keyframe(2.0f, 7.0f, 5.0f, 5.0f)};
    for (float t : {-10.0f, 2.0f, 100.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f);
}

TEST(AnimationCurve, LinearEaseAndConstant) {
    AnimationCurve lin = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    AnimationCurve ease = AnimationCurve::EaseInOut(1.0f, 10.0f, 3.0f, 20.0f);
    AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 4.0f);
    struct Case { float t, linear, eased; };
    // At t = 1.5 the fraction s is 0.25, and s * s * (3 - 2s) = 0.15625, so the eased value is 10
    // + 1.5625.
    const Case cases[] = {{0.0f, 10, 10}, {1.0f, 10, 10}, {1.5f, 12.5f, 11.5625f}, {2.0f, 15, 15},
                          {2.5f, 17.5f, 18.4375f}, {3.0f, 20, 20}, {9.0f, 20, 20}};
    for (const auto& c : cases) {
        EXPECT_NEAR(lin.Evaluate(c.t), c.linear, 1e-4f) << c.t;
        EXPECT_NEAR(ease.Evaluate(c.t), c.eased, 1e-4f) << c.t;
        EXPECT_NEAR(ease.Evaluate(c.t), Mathf::SmoothStep(10, 20, (c.t - 1.0f) / 2.0f), 1e-4f) << c.t;
        EXPECT_EQ(flat.Evaluate(c.t * 0.2f), 4.0f);
    }
    // Equal start and end times cannot hold two keys, so a single key remains.
    EXPECT_EQ(AnimationCurve::Linear(2, 5, 2, 9).length(), 1);
}

TEST(AnimationCurve, TangentsScaleWithTheKeyGap) {
    // A slope-1 tangent on both keys of y = t stays exactly on the line, whatever the gap.
    AnimationCurve c{Keyframe(0, 0, 1, 1), Keyframe(4, 4, 1, 1), Keyframe(5, 5, 1, 1)};
    for (float t : {0.3f, 1.0f, 2.7f, 4.5f}) EXPECT_NEAR(c.Evaluate(t), t, 1e-5f) << t;
    // An infinite tangent turns the segment into a step: the left value holds until the next key
    // is reached.
    AnimationCurve step{Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 3)};
    EXPECT_EQ(step.Evaluate(0.9f), 1.0f);
}

TEST(AnimationCurve, WrapModes) {
    AnimationCurve c = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
    struct Case { WrapMode mode; float t, value; };
    // The curve is value = t - 1 over 1..3, a span of 2. Loop at 0.5 lands on 2.5 and gives 1.5;
    // PingPong at 3.5 reflects to 2.5 and also gives 1.5.
    const Case cases[] = {
        {WrapMode::Clamp, -5.0f, 0.0f},  {WrapMode::Clamp, 8.0f, 2.0f},   {WrapMode::ClampForever, 8.0f, 2.0f},
        {WrapMode::Loop, 3.5f, 0.5f},    {WrapMode::Loop, 0.5f, 1.5f},    {WrapMode::Loop, 6.0f, 1.0f},
        {WrapMode::PingPong, 3.5f, 1.5f}, {WrapMode::PingPong, 5.5f, 0.5f}, {WrapMode::PingPong, 0.5f, 0.5f},
    };
    for (const auto& k : cases) {
        c.preWrapMode = c.postWrapMode = k.mode;
        EXPECT_NEAR(c.Evaluate(k.t), k.value, 1e-4f) << static_cast<int>(k.mode) << " at " << k.t;
    }
}

TEST(AnimationCurve, KeysStaySortedAndUnique) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(1.0f, 10.0f), 1);
    // A taken time is refused with -1, and the key already there keeps its value.
    EXPECT_EQ(c.AddKey(1.0f, 99.0f), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[1].value, 10.0f);
    // Moving a key can change its index: times 0, 1, 2 become 1, 2, 3, so the moved key is now
    // last.
    EXPECT_EQ(c.MoveKey(0, Keyframe(3.0f, 30.0f)), 2);
    EXPECT_EQ(c[0].time, 1.0f);
    AnimationCurve unsorted{Keyframe(5, 1), Keyframe(1, 2), Keyframe(5, 3)};
    ASSERT_EQ(unsorted.length(), 2);
    // Of two keys with the same time, the first one given is kept.
    EXPECT_EQ(unsorted[1].value, 1.0f);
}

}  // namespace
}  // namespace engine
