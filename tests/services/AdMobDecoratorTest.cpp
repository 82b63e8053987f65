/*
 * Runs the ad wrapper against a scripted ad network. A typical test requests an ad, moves the
 * network past its load delay, shows the ad, then raises the SDK's reward and close events by hand
 * or lets the network play the ad through. The outcome reaches watchers a quarter of a second of
 * game time after the close, so frames have to run before it can be checked. The network and the
 * rewarded ad are shared by the whole process and are reset around each test. The last test covers
 * only the text and size arithmetic of the native banner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/InstallSettings.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/RewardBasedVideoAd.h"
#include "services/ads/AdMobDecorator.h"
#include "services/ads/ResultBanner3DView.h"

namespace velmora {
namespace {

using engine::sdk::AdNetwork;
using engine::sdk::RewardBasedVideoAd;

/// A screen that watches the ad; it records each completion with the game time it arrived at.
class AdWatcher : public engine::Component {
    ENGINE_COMPONENT(AdWatcher)
public:
    void OnComplete(bool rewarded) { completions.push_back({rewarded, engine::Time::time()}); }
    struct Completion {
        bool rewarded;
        float at;
    };
    // A list and not a flag, so that an outcome delivered twice shows up as a second entry.
    std::vector<Completion> completions;
};

class AdMobDecoratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set again before each test, so the desktop test's override does not carry over to the
        // next one in this fixture.
        engine::InstallSettings::Set("platform", "android");
        engine::InstallSettings::Set("ads.rewardedUnitId", "unit-rewarded");
        engine::InstallSettings::Set("ads.interstitialUnitId", "unit-interstitial");
        AdNetwork::Reset();
        RewardBasedVideoAd::Instance().Reset();
    }
    void TearDown() override {
        AdNetwork::Reset();
        RewardBasedVideoAd::Instance().Reset();
    }
    // The watcher belongs to its new game object. It subscribes as a component, so destroying that
    // object is how a test takes a listener away.
    AdWatcher* watch() {
        auto* watcher = engine::GameObject::Create("Panel")->AddComponent<AdWatcher>();
        AdMobDecorator::instance()->rewardedVideo()->onCompleteEvent.Add(watcher, &AdWatcher::OnComplete);
        return watcher;
    }
    /// Requests a rewarded video and lets the network answer.
    void loadRewarded() {
        AdMobDecorator::instance()->requestRewardedVideo();
        AdNetwork::Advance(AdNetwork::script().loadDelay);
        // An ASSERT in a helper returns from the helper only; the calling test carries on after a
        // failure here.
        ASSERT_TRUE(AdMobDecorator::instance()->isRewardedAvailable());
    }

    // Members are built in this order and destroyed in reverse, so the data directory is there
    // before the engine starts and outlasts it.
    services_test::TempDataDir dataDir;
    engine::Engine engine;
    engine::LogCapture log;
};

enum class AdEvent { Reward, Close, Leave };
struct Step {
    float at;  // game seconds after the ad was shown
    AdEvent event;
};
struct ScriptCase {
    const char* name;
    // Must be sorted by time: the player waits at the first step that is not yet due and does not
    // look past it.
    std::vector<Step> steps;
    bool rewarded;
    // Game seconds from showing the ad to the expected outcome.
    float completesAt;
};

TEST_F(AdMobDecoratorTest, RewardedCompletionFollowsTheLastCloseByAQuarterSecond) {
    // The outcome falls 0.25 s after the close: closing at 0.2 gives 0.45, and closing at 0.1
    // gives 0.35. A reward arriving 0.2 s after the close is still inside that wait and counts; at
    // 0.3 s the outcome has already gone out as unrewarded.
    const std::vector<ScriptCase> cases = {
        {"reward, then close", {{0.0f, AdEvent::Reward}, {0.0f, AdEvent::Close}}, true, 0.25f},
        {"closed early", {{0.0f, AdEvent::Close}}, false, 0.25f},
        {"reward 0.2 s after close", {{0.0f, AdEvent::Close}, {0.2f, AdEvent::Reward}}, true, 0.25f},
        {"reward 0.3 s after close", {{0.0f, AdEvent::Close}, {0.3f, AdEvent::Reward}}, false, 0.25f},
        // Away from the app a phone runs no game frames, so the close follows within game time's quarter second.
        {"left the app, then closed", {{0.0f, AdEvent::Leave}, {0.2f, AdEvent::Close}}, false, 0.45f},
        {"reward, left, closed", {{0.0f, AdEvent::Reward}, {0.0f, AdEvent::Leave}, {0.1f, AdEvent::Close}}, true, 0.35f},
    };
    auto& sdk = RewardBasedVideoAd::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* watcher = watch();
        loadRewarded();
        AdMobDecorator::instance()->showRewarded();
        const float shownAt = engine::Time::time();
        std::size_t next = 0;
        // Two seconds of frames, far beyond the latest expected outcome at 0.45 s, so a second
        // completion would be caught as well.
        for (int frame = 0; frame < 200; ++frame) {
            // The small allowance keeps rounding in the summed frame times from delaying a step by
            // one frame. The inner loop fires steps due at the same moment in their listed order,
            // before the next frame runs.
            while (next < c.steps.size() && engine::Time::time() - shownAt >= c.steps[next].at - 1e-4f) {
                switch (c.steps[next++].event) {
                    case AdEvent::Reward: sdk.OnAdRewarded.Invoke({"coins", 1}); break;
                    case AdEvent::Close: sdk.OnAdClosed.Invoke(); break;
                    case AdEvent::Leave: sdk.OnAdLeavingApplication.Invoke(); break;
                }
            }
            engine.Tick(0.01f);
        }
        ASSERT_EQ(watcher->completions.size(), 1u);
        EXPECT_EQ(watcher->completions[0].rewarded, c.rewarded);
        // Outcomes can only arrive on a frame, so the tolerance is one 0.01 s frame plus a little
        // for rounding.
        EXPECT_NEAR(watcher->completions[0].at - shownAt, c.completesAt, 0.011f);
        // The engine and the wrapper are kept from case to case, so this case's listener and
        // network state are cleared before the next begins.
        engine::Object::DestroyImmediate(watcher->gameObject());
        AdNetwork::Reset();
    }
}

TEST_F(AdMobDecoratorTest, EverySubscriberStillAliveHearsTheSameOutcome) {
    auto* first = watch();
    auto* second = watch();
    auto* gone = watch();
    engine::Object::Destroy(gone->gameObject());
    // Runs a frame so that the destroyed panel is gone before the ad is shown; its pointer must
    // not be used after this.
    engine.Tick(0.01f);
    loadRewarded();
    AdMobDecorator::instance()->showRewarded();
    RewardBasedVideoAd::Instance().OnAdRewarded.Invoke({"coins", 1});
    RewardBasedVideoAd::Instance().OnAdClosed.Invoke();
    // 0.3 s, just enough to pass the quarter second after the close.
    engine.RunFrames(30, 0.01f);
    ASSERT_EQ(first->completions.size(), 1u);
    ASSERT_EQ(second->completions.size(), 1u);
    EXPECT_TRUE(first->completions[0].rewarded);
    EXPECT_TRUE(second->completions[0].rewarded);
    EXPECT_TRUE(log.contains("rewardedCompleteInvoker(): True"));
}

TEST_F(AdMobDecoratorTest, ANewRequestForgetsAnEarlierReward) {
    loadRewarded();
    // Raised without showing the ad: the event alone sets the flag, and no close follows that
    // would deliver it.
    RewardBasedVideoAd::Instance().OnAdRewarded.Invoke({"coins", 1});
    auto* video = AdMobDecorator::instance()->rewardedVideo();
    EXPECT_TRUE(video->isRewarded());
    EXPECT_TRUE(log.contains("HandleRewardBasedVideoRewarded(): 1 coins", engine::LogLevel::Warning));
    loadRewarded();
    EXPECT_FALSE(video->isRewarded());
    EXPECT_TRUE(log.contains("requestRewardedVideo(): unit-rewarded"));
}

// Covers two kinds of failure: the load fails outright, or it reports loaded but carries an error.
// Both must leave no ad, raise no load event and log exactly one error.
TEST_F(AdMobDecoratorTest, FailedLoadsLeaveNoAdAndLogAnError) {
    struct Case {
        engine::sdk::AdScript::Load load;
        const char* error;
    };
    for (const Case c : {Case{engine::sdk::AdScript::Load::Failed, "HandleRewardBasedVideoFailedToLoad(): No fill"},
                         Case{engine::sdk::AdScript::Load::LoadedWithError, "HandleRewardBasedVideoLoaded(): No fill"}}) {
        SCOPED_TRACE(c.error);
        // The error list is compared as a whole below, so messages from the case before must not
        // remain.
        log.clear();
        AdNetwork::script().load = c.load;
        int loads = 0;
        const int id = AdMobDecorator::instance()->rewardedVideo()->onLoadEvent.Add([&] { ++loads; });
        AdMobDecorator::instance()->requestRewardedVideo();
        AdNetwork::Advance(AdNetwork::script().loadDelay);
        EXPECT_FALSE(AdMobDecorator::instance()->isRewardedAvailable());
        EXPECT_EQ(loads, 0);
        EXPECT_EQ(log.messages(engine::LogLevel::Error), std::vector<std::string>{c.error});
        AdMobDecorator::instance()->showRewarded();  // nothing to show
        EXPECT_FALSE(AdNetwork::overlay().visible);
        // The listener refers to this pass's counter, so it has to be removed before the counter
        // goes out of scope.
        AdMobDecorator::instance()->rewardedVideo()->onLoadEvent.Remove(id);
    }
}

TEST_F(AdMobDecoratorTest, ADesktopLoadsNothing) {
    engine::InstallSettings::Set("platform", "desktop");
    auto* ads = AdMobDecorator::instance();
    ads->requestRewardedVideo();
    ads->requestInterstitial();
    AdNetwork::Advance(60);
    EXPECT_FALSE(ads->isRewardedAvailable());
    EXPECT_FALSE(ads->isInterstitialAvailable());
    EXPECT_FALSE(ads->isNativeAvailable());
    // On a desktop the rewarded request stays out of the log altogether, unlike the interstitial
    // one.
    EXPECT_FALSE(log.contains("requestRewardedVideo()"));
    EXPECT_TRUE(log.contains("request(): unit-interstitial"));  // logged before the platform test
}

TEST_F(AdMobDecoratorTest, AReplacedInterstitialRaisesNothingMore) {
    auto* ads = AdMobDecorator::instance();
    int loads = 0;
    ads->interstitial().onLoadEvent.Add([&] { ++loads; });
    ads->requestInterstitial();
    AdNetwork::Advance(1.0f);  // the first load is still under way
    ads->requestInterstitial();
    // Long enough for both loads to have finished, so a count of one shows that the replaced ad
    // kept quiet.
    AdNetwork::Advance(AdNetwork::script().loadDelay);
    EXPECT_EQ(loads, 1);
    ASSERT_TRUE(ads->isInterstitialAvailable());
    ads->showInterstitial();
    // Showing an interstitial uses it up; another request is needed before the next one.
    EXPECT_FALSE(ads->isInterstitialAvailable());
    AdNetwork::Advance(AdNetwork::script().showSeconds);
    EXPECT_TRUE(log.contains("HandleInterstitialOpened event received"));
    EXPECT_TRUE(log.contains("HandleInterstitialClosed event received"));
}

// Nothing here advances the network directly: the engine's frames alone carry the load, the
// countdown and the closing.
TEST_F(AdMobDecoratorTest, TheStandInPlaysAFullAdOnTheFrameClock) {
    AdNetwork::script().showSeconds = 2.0f;
    std::vector<float> countdown;
    AdNetwork::SetOverlayHook([&](const engine::sdk::AdOverlayState& s) {
        // Skips calls made while the overlay is hidden, so the last value kept is from the final
        // visible update.
        if (s.visible) countdown.push_back(s.secondsLeft);
    });
    auto* watcher = watch();
    AdMobDecorator::instance()->requestRewardedVideo();
    // The extra frame makes up for the fraction cut off by the cast; a delay of 2 s would give 21
    // frames, or 2.1 s.
    engine.RunFrames(static_cast<int>(AdNetwork::script().loadDelay * 10) + 1, 0.1f);
    ASSERT_TRUE(AdMobDecorator::instance()->isRewardedAvailable());
    AdMobDecorator::instance()->showRewarded();
    EXPECT_TRUE(AdNetwork::overlay().visible);
    // 2.5 s cover the 2 s ad and the quarter second before the outcome is delivered.
    engine.RunFrames(25, 0.1f);
    EXPECT_FALSE(AdNetwork::overlay().visible);
    ASSERT_EQ(watcher->completions.size(), 1u);
    EXPECT_TRUE(watcher->completions[0].rewarded);
    ASSERT_GE(countdown.size(), 2u);
    EXPECT_FLOAT_EQ(countdown.front(), 2.0f);
    EXPECT_LT(countdown.back(), 0.2f);
}

TEST_F(AdMobDecoratorTest, NativeAdTextsWrapAtBlanks) {
    struct Case {
        const char* text;
        int length;
        const char* wrapped;
    };
    // With a limit of 10, "fastest cars" would be 12 characters and is broken, while "town today"
    // is exactly 10 and stays together. A word longer than the limit is kept whole on its own
    // line.
    const std::vector<Case> cases = {
        {"Drive the fastest cars in town today", 10, "Drive the\nfastest\ncars in\ntown today"},
        {"short", 25, "short"},
        {"Supercalifragilistic car", 10, "Supercalifragilistic\ncar"},
        {"", 30, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultBanner3DView::resolveTextSize(c.text, c.length), c.wrapped) << c.text;

    // The banner sits 0.01 beyond the given 0.3. Its scale is the extent a 60 degree view spans
    // there: 2 * 0.31 * tan(30°), about 0.358.
    const auto placement = ResultBanner3DView::placementFor(0.3f, 60.0f);
    EXPECT_FLOAT_EQ(placement.distance, 0.31f);
    EXPECT_NEAR(placement.localScale.x, 2 * 0.31f * std::tan(30.0f * 3.14159265f / 180.0f), 1e-5f);
    // A 400 by 100 image is four times as wide as it is high, so the width of 2 stays and the
    // height shrinks to 0.5.
    const auto wide = ResultBanner3DView::fitToAspect(engine::Vector3(2, 2, 1), 400, 100);
    EXPECT_FLOAT_EQ(wide.x, 2.0f);
    EXPECT_FLOAT_EQ(wide.y, 0.5f);
}

}  // namespace
}  // namespace velmora
