/*
 * Pins down the random source and the mappings built on it, so that a given seed keeps producing
 * the same numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "track/TrackRandom.h"

using velmora::TrackRandom;

TEST(TrackRandomTest, SourceIsTheStandardMersenneTwister) {
    TrackRandom random(5489u);
    uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) value = random.Next();
    EXPECT_EQ(value, 4123659995u);
}

TEST(TrackRandomTest, MappingsUseOneOutputEachAndAreWrittenByHand) {
    // Seed 1 starts 1791095845, 4282876139, 3093770124, 4005303368.
    TrackRandom random(1u);
    // Multiplying and taking the upper 32 bits scales the output to the range: here the result is
    // 4.
    EXPECT_EQ(random.Pick(10), int((uint64_t(1791095845u) * 10u) >> 32));
    EXPECT_FLOAT_EQ(random.Value(), float(4282876139u >> 8) / 16777216.0f);
    // A range of one still consumes the third output, so the final Next() returns the fourth.
    EXPECT_EQ(random.Pick(1), 0);
    EXPECT_EQ(random.Pick(0), 0);  // no draw
    EXPECT_EQ(random.Next(), 4005303368u);
}

TEST(TrackRandomTest, SpherePointsLieInsideTheUnitSphereAndRepeat) {
    TrackRandom a(7u), b(7u);
    for (int i = 0; i < 500; ++i) {
        const auto p = a.InsideUnitSphere();
        EXPECT_LE(p.sqrMagnitude(), 1.0f + 1e-6f);
        EXPECT_EQ(p, b.InsideUnitSphere());
    }
}
