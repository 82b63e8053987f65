/*
 * Loads each quick-race theme's scene, generates a track for each seed from 1 to 200 with the
 * scene's own TrackGenerator, and walks the resulting piece list from start to end. The walk keeps
 * a raised flag that the bridge ramps switch on and off, so each piece is judged by where it lies
 * between the ramps. Figures on raised stretches add up over all seeds of one theme. The generator
 * still holds the last track after the loop, and after a few frames that track is checked once
 * more for its decorations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "RaceSceneFixture.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/render/Renderer.h"
#include "race/RaceContent.h"
#include "track/RoadElement.h"
#include "track/TrackGenerator.h"
#include "track/TransitionElement.h"

// Every quick-race theme, as the player gets it: its shipped scene generates 200 tracks. On none of them does a
// piece hang in the air: a raised road stands on pillars and carries no flora, flora stands on the ground, and
// every raised stretch comes back down before the finish run.
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using velmora::TransitionElement;

namespace {

constexpr int kSeeds = 200;
// World height of a raised piece. The ramp up is the exception: its own origin still lies at 0,
// while the ramp down is placed at this height.
constexpr float kRise = 4.0f;
constexpr float kOnGround = 0.02f;

struct Stretches {
    int count = 0;
    int longest = 0;
};

class ThemeSeedsTest : public scenefx::RaceSceneFixture, public ::testing::WithParamInterface<std::string> {};

// Smallest world y over all renderers below `root`. Renderers that report no bounds are skipped.
// With nothing to measure the result stays at 1e9, so a check against the ground fails instead of
// passing on an empty object.
float LowestPoint(GameObject* root) {
    float lowest = 1e9f;
    for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>()) {
        engine::Bounds b;
        if (r->GetWorldBounds(b)) lowest = std::min(lowest, b.min().y);
    }
    return lowest;
}

/// The checks of one generated track; adds its raised stretches to `stretches`.
void ExpectNothingFloats(const velmora::Rule& rule, Stretches& stretches) {
    const auto& pieces = rule.trackList;
    // The fatal checks in this function only leave the function itself, so the caller has to ask
    // HasFatalFailure() before it goes on to the next seed.
    ASSERT_GE(pieces.size(), 12u);
    bool raised = false;
    int length = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        velmora::RoadElement* piece = pieces[i].get();
        ASSERT_NE(piece, nullptr);
        SCOPED_TRACE(std::to_string(i) + " " + piece->gameObject()->name());
        const std::string name = piece->gameObject()->name();
        const float y = piece->transform()->position().y;
        engine::Transform* flora = piece->transform()->Find("Flora");
        if (name == "Road Bridge Up") {
            EXPECT_FALSE(raised) << "a ramp up from a raised road";
            raised = true;
            length = 0;
            ++stretches.count;
        }
        // Taken after the ramp up has set `raised` and before the ramp down clears it, so both
        // ramps count as part of the stretch and get the pillar and flora checks.
        const bool up = raised;  // this piece is part of a raised stretch
        if (name == "Road Bridge End") {
            EXPECT_TRUE(raised) << "a ramp down from the ground";
            raised = false;
            // The ramp down has not been counted yet, hence the + 1. For ramp up, one middle piece
            // and ramp down, `length` is 2 here and the stretch is 3 pieces long.
            stretches.longest = std::max(stretches.longest, length + 1);
        }
        if (up) {
            ++length;
            EXPECT_NEAR(y, name == "Road Bridge Up" ? 0.0f : kRise, 1e-3f);
            auto* transition = piece->GetComponent<TransitionElement>();
            ASSERT_NE(transition, nullptr);
            EXPECT_EQ(transition->level, TransitionElement::LevelType::Bridge);
            // Holds for the whole stretch, both ramps included: a raised piece has no "Flora"
            // child at all, not merely an inactive one.
            EXPECT_EQ(flora, nullptr);
            engine::Transform* pillars = piece->transform()->Find("Pillars");
            ASSERT_NE(pillars, nullptr);
            // Without a child the pillars would have nothing to stand with, so an empty "Pillars"
            // node is a failure too.
            ASSERT_GT(pillars->childCount(), 0);
            EXPECT_NEAR(LowestPoint(pillars->gameObject()), 0.0f, kOnGround);
        } else {
            EXPECT_NEAR(y, 0.0f, 1e-3f);
        }
        if (flora != nullptr) {
            for (engine::Transform* plant : flora->childrenSnapshot()) EXPECT_NEAR(plant->position().y, 0.0f, kOnGround);
        }
    }
    // A stretch left open shows up here, since only a ramp down clears the flag.
    EXPECT_FALSE(raised) << "the track ends raised";
    EXPECT_EQ(rule.level, 0);
    EXPECT_FALSE(rule.placingStopped);
}

}  // namespace

TEST_P(ThemeSeedsTest, TwoHundredSeedsLeaveNothingInTheAirAndEveryRaisedStretchComesDown) {
    engine::Engine engine;
    // Capturing starts before the scene is loaded, so errors logged during loading count in the
    // final checks as well.
    LogCapture log;
    LoadRaceScene(GetParam(), engine);
    GameObject* level = GameObject::Find("Level");
    ASSERT_NE(level, nullptr);
    auto* generator = level->GetComponent<velmora::TrackGenerator>();
    ASSERT_NE(generator, nullptr);

    Stretches stretches;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        generator->Generate(seed);
        ExpectNothingFloats(generator->rule(), stretches);
        if (HasFatalFailure()) return;
    }
    std::printf("[ figures  ] %s: %d raised stretches in %d tracks, the longest %d pieces\n", GetParam().c_str(),
                stretches.count, kSeeds, stretches.longest);
    // The first theme is exempt from the minimum. The others need more than 100 stretches over
    // their 200 tracks, which keeps the bridge checks from passing merely because no bridge was
    // ever built.
    if (GetParam() != "01-beginners") {
        EXPECT_GT(stretches.count, kSeeds / 2) << "the theme's weights raise the road now and then";
    }

    // The last track dressed for the theme's set: whatever stands beside the road stands on the ground.
    engine.RunFrames(5);
    int plants = 0;
    for (const auto& ref : generator->rule().trackList) {
        for (engine::Transform* child : ref->transform()->childrenSnapshot()) {
            const std::string& name = child->name();
            const bool decoration = name.find("_Tree") != std::string::npos || name.find("_Bush") != std::string::npos;
            // A "Flora" child counts only while it is active; the tree and bush decorations are
            // recognised by a part of their name and count either way.
            const bool summer = name == "Flora" && child->gameObject()->activeSelf();
            if (!decoration && !summer) continue;
            ++plants;
            EXPECT_NEAR(LowestPoint(child->gameObject()), 0.0f, kOnGround) << ref->gameObject()->name() << "/" << name;
        }
    }
    // Guards the loop above against passing with next to nothing to look at.
    EXPECT_GT(plants, 20);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << FirstError(log);
    EXPECT_EQ(log.count(LogLevel::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeSeedsTest,
                         ::testing::Values("01-beginners", "02-derby", "03-twenty_century", "04-winter_olympics",
                                           "05-paris_dakar"),
                         [](const ::testing::TestParamInfo<std::string>& testInfo) {
                             // Test name suffixes may hold only letters, digits and underscores,
                             // so "01-beginners" becomes "01_beginners".
                             std::string name = testInfo.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
