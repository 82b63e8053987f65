/*
 * Steps screen fades through frames of fixed length and checks the overlay's alpha, the listener
 * volume and the complete event. The fixture builds an overlay on an Image, and Counter and
 * Restarter listen for its completion, reaching it through the static instance. A fade out runs
 * from alpha 1 to 0, reports once and disables the object. A fade in ends at 1, stays enabled and
 * reports again on every frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/events/CustomEvent.h"
#include "framework/events/Function.h"
#include "framework/overlay/ScreenOverlay.h"

using cobrill::CustomEvent;
using cobrill::Function;
using cobrill::ScreenOverlay;

namespace {

struct Counter {
    int calls = 0;
    bool removeSelf = false;
    bool throwIt = false;
    void onComplete(CustomEvent&) {
        // Counted before the throw, so a failing listener still shows that it was called.
        ++calls;
        if (removeSelf) ScreenOverlay::instance()->removeEventListener(CustomEvent::COMPLETE, fn());
        if (throwIt) throw std::runtime_error("handler failed");
    }
    Function fn() { return Function(this, &Counter::onComplete); }
};

class ScreenOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.clock().timeScale = 0;  // fades must not care
        auto* go = engine::GameObject::Create("ScreenOverlay");
        image = go->AddComponent<engine::Image>();
        // An alpha of 0.5 is neither end of a fade and the red is not a default, so later checks
        // can tell untouched values from driven ones.
        image->SetColor(engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
        overlay = go->AddComponent<ScreenOverlay>();
    }
    // The volume is global and would otherwise carry over into the next test.
    void TearDown() override { engine::AudioListener::SetVolume(1); }
    float alpha() const { return image->color().a; }

    engine::Engine engine;
    engine::Image* image = nullptr;
    ScreenOverlay* overlay = nullptr;
};

}  // namespace

TEST_F(ScreenOverlayTest, SceneStartFadeOutTimeline) {
    EXPECT_FALSE(overlay->objectEnabled());
    EXPECT_EQ(ScreenOverlay::instance(), overlay);
    engine::AudioListener::SetVolume(0);  // as a fade in of the previous scene left it
    Counter counter;
    overlay->addEventListener(CustomEvent::COMPLETE, counter.fn());

    // A fade of 0.35 s after a delay of 0.5 s, driving the volume too. The alpha jumps to 1 at
    // once, before the delay has passed.
    overlay->fadeOut(0.35f, 0.5f, true);
    EXPECT_TRUE(overlay->objectEnabled());
    EXPECT_EQ(alpha(), 1.0f);
    float waited = 0;
    // Stays within the 0.5 s delay, during which neither alpha nor volume may move.
    while (waited < 0.48f) {
        engine.Tick(0.02f);
        waited += 0.02f;
        ASSERT_EQ(alpha(), 1.0f) << waited;
        ASSERT_EQ(engine::AudioListener::volume(), 0.0f) << waited;
    }
    int frames = 0;
    // The limit of 100 frames keeps a fade that never ends from hanging the test.
    while (overlay->objectEnabled() && frames < 100) {
        engine.Tick(0.02f);
        ++frames;
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f - alpha());
    }
    // 0.35 s in steps of 0.02 s is 17.5, so at least 18 frames; the upper bound leaves room for
    // the rest of the delay.
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 20);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(image->color().r, 0.1f);  // only the alpha is driven
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(ScreenOverlayTest, FadeInHoldsDarkAndRepeatsComplete) {
    Counter stays, leaves;
    leaves.removeSelf = true;
    overlay->addEventListener(CustomEvent::COMPLETE, stays.fn());
    overlay->addEventListener(CustomEvent::COMPLETE, leaves.fn());
    overlay->fadeIn(0.35f, 0, true);
    EXPECT_EQ(alpha(), 0.5f);  // untouched until the first step
    engine.Tick(0.5f);
    // The 0.5 s frame is cut to 0.035 s, and 0.035 / 0.35 = 0.1.
    EXPECT_NEAR(overlay->fadeIntensity(), 0.1f, 1e-6f);  // a long frame counts as 0.035 s
    int frames = 1;
    while (stays.calls == 0 && frames < 50) {
        engine.Tick(0.035f);
        ++frames;
    }
    EXPECT_GE(frames, 10);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    engine.RunFrames(4, 0.035f);
    // The loop above stopped at the first report, and four more frames make five. The other
    // listener removed itself during the first one and stays at 1.
    EXPECT_EQ(stays.calls, 5);
    EXPECT_EQ(leaves.calls, 1);
    EXPECT_TRUE(overlay->objectEnabled());
}

TEST_F(ScreenOverlayTest, NewFadeRestartsAndVolumeFlagOffLeavesVolume) {
    engine::AudioListener::SetVolume(0.4f);
    overlay->fadeOut(0.35f, 0, false);
    engine.RunFrames(3, 0.035f);
    // Three frames of 0.035 s take 0.3 off the starting value of 1.
    EXPECT_NEAR(overlay->fadeIntensity(), 0.7f, 1e-5f);
    overlay->fadeIn(0.35f, 0, false);
    // The new fade starts from its own beginning, not from the 0.7 reached by the one it replaces.
    EXPECT_EQ(overlay->fadeIntensity(), 0.0f);
    engine.Tick(0.035f);
    EXPECT_NEAR(overlay->fadeIntensity(), 0.1f, 1e-5f);
    engine.RunFrames(20, 0.035f);
    EXPECT_EQ(overlay->fadeIntensity(), 1.0f);
    // With the flag off, the volume set at the top survives both fades.
    EXPECT_EQ(engine::AudioListener::volume(), 0.4f);
}

TEST_F(ScreenOverlayTest, ZeroTimeAndThrowingListenerStillEndTheFade) {
    engine::LogCapture log;
    Counter thrower;
    thrower.throwIt = true;
    overlay->addEventListener(CustomEvent::COMPLETE, thrower.fn());
    overlay->fadeOut(0, 0, false);
    engine.Tick(0);  // even a frame of no time ends a fade of no time
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_EQ(thrower.calls, 1);
    // The exception ends up in the log and must not keep the finished overlay enabled.
    EXPECT_FALSE(overlay->objectEnabled());
    EXPECT_TRUE(log.contains("handler failed", engine::LogLevel::Error));
}

namespace {
struct Restarter {
    void onComplete(CustomEvent&) {
        // Has to unsubscribe first: the fade in it starts also ends in a complete event, which
        // would restart the fade again and again.
        ScreenOverlay::instance()->removeEventListener(CustomEvent::COMPLETE, Function(this, &Restarter::onComplete));
        ScreenOverlay::instance()->fadeIn(0.35f, 0, false);
    }
};
}  // namespace

TEST_F(ScreenOverlayTest, FadeStartedByACompleteListenerRuns) {
    Restarter restarter;
    overlay->addEventListener(CustomEvent::COMPLETE, Function(&restarter, &Restarter::onComplete));
    overlay->fadeOut(0, 0, false);
    engine.Tick(0.02f);
    // A finished fade out disables the overlay, but not when a listener has just begun a new fade.
    EXPECT_TRUE(overlay->objectEnabled());
    // 20 frames of 0.035 s are 0.7 s, twice the length of the fade.
    engine.RunFrames(20, 0.035f);
    EXPECT_EQ(alpha(), 1.0f);
}

TEST_F(ScreenOverlayTest, OneLiveOverlayPerScene) {
    engine::LogCapture log;
    auto* second = engine::GameObject::Create("Second")->AddComponent<ScreenOverlay>();
    EXPECT_TRUE(log.contains("ScreenOverlay instance is already initialized."));
    EXPECT_EQ(ScreenOverlay::instance(), overlay);
    EXPECT_NE(second, overlay);

    // The second overlay does not take over when the first is destroyed, and instance() throws
    // instead of creating one.
    engine::Object::DestroyImmediate(overlay->gameObject());
    try {
        ScreenOverlay::instance();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ScreenOverlay instance is not initialized.");
    }
}
