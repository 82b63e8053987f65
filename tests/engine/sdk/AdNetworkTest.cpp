/*
 * Runs rewarded and interstitial ads against a scripted network whose clock is moved by hand or by
 * engine frames, and checks which events they raise, in what order and when. A test sets the
 * script, loads an ad, advances past the load delay, shows it and advances past the show time. The
 * network and the rewarded video are shared by the whole process, so the fixture resets both
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/InterstitialAd.h"
#include "engine/sdk/ads/RewardBasedVideoAd.h"

namespace engine::sdk {
namespace {

/// Writes each event of the shared rewarded video with the network time it came at.
class RewardedJournal {
public:
    // The handlers keep a pointer to this journal, so no event may reach them once it is gone.
    RewardedJournal() {
        auto& ad = RewardBasedVideoAd::Instance();
        // A load can succeed and still carry an error text, which is then noted as
        // "loaded:<text>".
        ad.OnAdLoaded.Add([this](AdLoadedArgs a) { note(a.loadError.empty() ? "loaded" : "loaded:" + a.loadError); });
        ad.OnAdFailedToLoad.Add([this](std::string m) { note("failed:" + m); });
        ad.OnAdOpening.Add([this] { note("opening"); });
        ad.OnAdStarted.Add([this] { note("started"); });
        ad.OnAdRewarded.Add([this](AdReward) { note("rewarded"); });
        ad.OnAdClosed.Add([this] { note("closed"); });
        ad.OnAdLeavingApplication.Add([this] { note("left"); });
    }
    // Adding 0.5 before the cut rounds to the nearest tenth: 4.2 s becomes 42.5 and then "@42".
    // Without it, sums of 0.1f steps could fall just short and show the tenth below.
    void note(const std::string& what) { lines.push_back(what + "@" + std::to_string(static_cast<int>(AdNetwork::now() * 10 + 0.5))); }
    std::vector<std::string> lines;
};

class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdNetwork::Reset();
        RewardBasedVideoAd::Instance().Reset();
        AdNetwork::script().loadDelay = 1.0f;
        AdNetwork::script().showSeconds = 3.0f;
    }
    void TearDown() override {
        AdNetwork::Reset();
        RewardBasedVideoAd::Instance().Reset();
    }
};

TEST_F(AdNetworkTest, RewardedOutcomesFollowTheScript) {
    struct Case {
        AdScript::Rewarded outcome;
        bool playerCloses;
        std::vector<std::string> events;  // after "loaded@10" (times in tenths of a second)
    };
    // Loading takes 1.0 s and the show 3.0 s, so an ad that runs to its end finishes at 4.0 s,
    // "@40". A late reward follows the close by 0.2 s, and leaving the application comes 0.1 s
    // before the close. A player who closes after 1.0 s does so at "@20" and gets no reward.
    const std::vector<Case> cases = {
        {AdScript::Rewarded::Rewarded, false, {"opening@10", "started@10", "rewarded@40", "closed@40"}},
        {AdScript::Rewarded::ClosedEarly, false, {"opening@10", "started@10", "closed@40"}},
        {AdScript::Rewarded::RewardAfterClose, false, {"opening@10", "started@10", "closed@40", "rewarded@42"}},
        {AdScript::Rewarded::LeftApplication, false, {"opening@10", "started@10", "left@40", "closed@41"}},
        {AdScript::Rewarded::Rewarded, true, {"opening@10", "started@10", "closed@20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.events.back());
        AdNetwork::Reset();
        RewardBasedVideoAd::Instance().Reset();
        AdNetwork::script().loadDelay = 1.0f;
        AdNetwork::script().showSeconds = 3.0f;
        AdNetwork::script().rewarded = c.outcome;
        RewardedJournal journal;
        auto& ad = RewardBasedVideoAd::Instance();
        ad.LoadAd({}, "unit");
        AdNetwork::Advance(0.9f);
        EXPECT_FALSE(ad.IsLoaded());
        AdNetwork::Advance(0.1f);
        ASSERT_TRUE(ad.IsLoaded());
        ad.Show();
        // Showing uses up the loaded ad at once, not when it closes.
        EXPECT_FALSE(ad.IsLoaded());
        EXPECT_TRUE(AdNetwork::overlay().visible);
        if (c.playerCloses) {
            AdNetwork::Advance(1.0f);
            AdNetwork::CloseOverlay();
        }
        // Fifty steps of 0.1 s go well past the last expected time, so an event too many would
        // also end up in the journal.
        for (int i = 0; i < 50; ++i) AdNetwork::Advance(0.1f);
        EXPECT_FALSE(AdNetwork::overlay().visible);
        std::vector<std::string> expected{"loaded@10"};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(journal.lines, expected);
    }
}

TEST_F(AdNetworkTest, LoadFailuresAndAShowWithoutAnAd) {
    RewardedJournal journal;
    auto& ad = RewardBasedVideoAd::Instance();
    // Nothing has been loaded, so this call must leave no line in the journal.
    ad.Show();
    AdNetwork::script().load = AdScript::Load::Failed;
    ad.LoadAd({}, "unit");
    // The first load is still waiting here, yet it ends as "failed": the outcome is fixed when
    // LoadAd is called, not when the delay is over.
    AdNetwork::script().load = AdScript::Load::LoadedWithError;
    ad.LoadAd({}, "unit");
    // A single step of 2.0 s covers both loads, and both are still noted at "@10": an event
    // carries the time it was due, not the end of the step.
    AdNetwork::Advance(2.0f);
    // An ad that arrived with a load error does not count as loaded, so the Show below opens no
    // overlay.
    EXPECT_FALSE(ad.IsLoaded());
    ad.Show();
    EXPECT_FALSE(AdNetwork::overlay().visible);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"failed:No fill@10", "loaded:No fill@10"}));
}

TEST_F(AdNetworkTest, InterstitialClosesOrLeavesAndIsSilentOnceDestroyed) {
    for (auto outcome : {AdScript::Interstitial::Closed, AdScript::Interstitial::LeftApplication}) {
        AdNetwork::script().interstitial = outcome;
        InterstitialAd ad("unit");
        std::vector<std::string> events;
        ad.OnAdLoaded.Add([&](AdLoadedArgs) { events.push_back("loaded"); });
        ad.OnAdOpening.Add([&] { events.push_back("opening"); });
        ad.OnAdClosed.Add([&] { events.push_back("closed"); });
        ad.OnAdLeavingApplication.Add([&] { events.push_back("left"); });
        ad.LoadAd({});
        AdNetwork::Advance(1.0f);
        ad.Show();
        AdNetwork::Advance(5.0f);
        if (outcome == AdScript::Interstitial::Closed) {
            EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
        } else {
            EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "left", "closed"}));
        }
    }
    // Ends an ad in two ways while its load is still waiting, by leaving the scope and by Destroy;
    // neither may report "loaded" when the delay runs out.
    std::vector<std::string> late;
    {
        InterstitialAd dropped("unit");
        dropped.OnAdLoaded.Add([&](AdLoadedArgs) { late.push_back("loaded"); });
        dropped.LoadAd({});
    }
    InterstitialAd destroyed("unit");
    destroyed.OnAdLoaded.Add([&](AdLoadedArgs) { late.push_back("loaded"); });
    destroyed.LoadAd({});
    // The object itself lives on past the Advance, so the silence comes from Destroy and not from
    // the destructor.
    destroyed.Destroy();
    AdNetwork::Advance(2.0f);
    EXPECT_TRUE(late.empty());
}

TEST_F(AdNetworkTest, OverlayHookSeesTheCountdownAndTheEngineDrivesTheClock) {
    std::vector<float> seen;
    // A hidden overlay is written as -1, so that it cannot be taken for a countdown that has
    // reached 0.
    AdNetwork::SetOverlayHook([&](const AdOverlayState& s) { seen.push_back(s.visible ? s.secondsLeft : -1.0f); });
    engine::Engine engine;
    auto& ad = RewardBasedVideoAd::Instance();
    ad.LoadAd({}, "unit");  // attaches the network to this engine
    engine::Time::SetTimeScale(0.0f);
    engine.RunFrames(10, 0.1f);  // unscaled time runs on while the game is paused
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    // 31 frames make 3.1 s, one frame more than the show time, so the close falls within this run.
    engine.RunFrames(31, 0.1f);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen.front(), 3.0f);
    EXPECT_EQ(seen.back(), -1.0f);
    // The last value before the overlay hides may lie one frame of 0.1 s before the end, hence the
    // tolerance just above that.
    EXPECT_NEAR(seen[seen.size() - 2], 0.0f, 0.11f);
}

}  // namespace
}  // namespace engine::sdk
