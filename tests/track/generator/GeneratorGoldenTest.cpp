/*
 * Compares generated tracks with recorded ones, seed by seed: pieces, decorations, ground tiles
 * and waypoints. Each seed gets its own engine and level, so a result depends on the seed and the
 * fixture alone. With an environment variable set, the same run prints the tracks in place of
 * comparing them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "fixtures/track/generator/GoldenTracks.h"
#include "fixtures/track/generator/TrackKit.h"
#include "fixtures/track/generator/TrackSnapshot.h"

namespace {

// The recorded lists hold for this length only, so changing it means recording them again.
constexpr int kGoldenLength = 24;

fixtures::TrackSnapshot Generate(int seed) {
    fixtures::Level level = fixtures::MakeLevel();
    level.generator->_trackLength = kGoldenLength;
    level.generator->Generate(seed);
    return fixtures::Snapshot(level);
}

// Headings are compared round the circle: 359.995 and 0.005 differ by 359.99 as numbers, which
// becomes 0.01 here.
float HeadingDifference(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

void ExpectSame(const std::vector<fixtures::DecorationRow>& got, const std::vector<fixtures::DecorationRow>& want) {
    // The loop indexes both lists by one counter, so unequal sizes must stop it. The assertion
    // leaves just this helper; the caller carries on with its next check.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].piece, want[i].piece);
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3f);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3f);
        EXPECT_NEAR(got[i].z, want[i].z, 1e-3f);
    }
}

}  // namespace

// Any change to the order of draws, the range mappings or the placing maths changes these lists.
TEST(GeneratorGoldenTest, ThreeSeedsGiveTheirRecordedTracks) {
    // Being set is what counts; the variable's value is not looked at. In this mode nothing is
    // compared.
    const bool print = std::getenv("VELMORA_PRINT_GOLDEN") != nullptr;
    for (const auto& golden : fixtures::kGoldenTracks) {
        SCOPED_TRACE(golden.seed);
        engine::Engine engine;
        const fixtures::TrackSnapshot got = Generate(golden.seed);
        if (print) {
            fixtures::PrintGolden(got, golden.seed);
            continue;
        }
        // A different piece count ends the whole test here, so later seeds are not compared in
        // that run.
        ASSERT_EQ(got.pieces.size(), golden.track.pieces.size());
        for (size_t i = 0; i < got.pieces.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& g = got.pieces[i];
            const auto& w = golden.track.pieces[i];
            EXPECT_EQ(g.name, w.name);
            EXPECT_NEAR(g.x, w.x, 1e-3f);
            EXPECT_NEAR(g.y, w.y, 1e-3f);
            EXPECT_NEAR(g.z, w.z, 1e-3f);
            EXPECT_NEAR(HeadingDifference(g.heading, w.heading), 0.0f, 1e-2f);
        }
        {
            SCOPED_TRACE("modificators");
            ExpectSame(got.modificators, golden.track.modificators);
        }
        {
            SCOPED_TRACE("obstacles");
            ExpectSame(got.obstacles, golden.track.obstacles);
        }
        EXPECT_EQ(got.tiles, golden.track.tiles);
        EXPECT_EQ(got.waypoints, golden.track.waypoints);
    }
}
