/*
 * Runs the rewarded video over the SDK's shared ad object. A request hooks up the handlers if
 * needed and starts a load; the reward event sets _isRewarded, and closing the ad or leaving the
 * application schedules rewardedCompleteInvoker, which reports that flag to the listeners. Both
 * remove and OnDestroy take the handlers off again, and a request after remove hooks them up anew.
 */
#include "services/ads/AdMobRewardedVideo.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Formatter.h"
#include "engine/sdk/ads/RewardBasedVideoAd.h"

namespace velmora {
namespace {

// Registering, cancelling and invoking the callback all go by this one name, so they must keep
// sharing it.
constexpr const char* kCompleteInvoker = "rewardedCompleteInvoker";
// Seconds. A reward event that arrives within this wait after the close still counts, because the
// flag is read when the wait ends.
constexpr float kCompleteDelay = 0.25f;

const char* text(bool value) { return value ? "True" : "False"; }

}  // namespace

AdMobRewardedVideo::AdMobRewardedVideo() {
    // Invoke refers to the method by name, so the name has to be known before the first
    // scheduleCompletion.
    RegisterMethod(kCompleteInvoker, &AdMobRewardedVideo::rewardedCompleteInvoker);
}

void AdMobRewardedVideo::request(const std::string& unitId) {
    // Off a phone _rewardBasedVideo stays null, so isAvailable is false and show does nothing.
    if (!engine::Application::isMobilePlatform()) return;
    engine::Log::Info("requestRewardedVideo(): " + unitId);
    // Only the first request after construction or remove subscribes; adding the handlers on every
    // request would pile them up on the shared object.
    if (_rewardBasedVideo == nullptr) {
        _rewardBasedVideo = &engine::sdk::RewardBasedVideoAd::Instance();
        subscribe();
    }
    // A reward from the previous video must not count for the next one.
    _isRewarded = false;
    engine::sdk::AdRequest adRequest;
    // The min keeps the end iterator in range: five devices give the first three, one device gives
    // just that one.
    adRequest.testDevices.assign(_testDevices.begin(), _testDevices.begin() + std::min<std::size_t>(3, _testDevices.size()));
    _rewardBasedVideo->LoadAd(adRequest, unitId);
}

bool AdMobRewardedVideo::isAvailable() const { return _rewardBasedVideo != nullptr && _rewardBasedVideo->IsLoaded(); }

void AdMobRewardedVideo::show() {
    if (isAvailable()) _rewardBasedVideo->Show();
}

void AdMobRewardedVideo::remove() {
    // Needs the pointer to reach the ad, so it comes before the reset to null.
    unsubscribe();
    _rewardBasedVideo = nullptr;
    _isRewarded = false;
}

void AdMobRewardedVideo::rewardedCompleteInvoker() {
    engine::Log::Info(std::string("rewardedCompleteInvoker(): ") + text(_isRewarded));
    if (onCompleteEvent.HasListeners()) onCompleteEvent.Invoke(_isRewarded);
}

// The shared ad object isn't owned here and can outlive this component; handlers left on it would
// point at a destroyed one.
void AdMobRewardedVideo::OnDestroy() { unsubscribe(); }

void AdMobRewardedVideo::subscribe() {
    auto& ad = *_rewardBasedVideo;
    ad.OnAdLoaded.Add(this, &AdMobRewardedVideo::HandleRewardBasedVideoLoaded);
    ad.OnAdFailedToLoad.Add(this, &AdMobRewardedVideo::HandleRewardBasedVideoFailedToLoad);
    ad.OnAdOpening.Add(this, &AdMobRewardedVideo::HandleRewardBasedVideoOpened);
    ad.OnAdStarted.Add(this, &AdMobRewardedVideo::HandleRewardBasedVideoStarted);
    ad.OnAdRewarded.Add(this, &AdMobRewardedVideo::HandleRewardBasedVideoRewarded);
    ad.OnAdClosed.Add(this, &AdMobRewardedVideo::HandleRewardBasedVideoClosed);
    ad.OnAdLeavingApplication.Add(this, &AdMobRewardedVideo::HandleRewardBasedVideoLeftApplication);
}

// Mirrors subscribe: a handler added there needs its Remove here. With no ad object there is
// nothing to take off.
void AdMobRewardedVideo::unsubscribe() {
    if (_rewardBasedVideo == nullptr) return;
    auto& ad = *_rewardBasedVideo;
    ad.OnAdLoaded.Remove(this, &AdMobRewardedVideo::HandleRewardBasedVideoLoaded);
    ad.OnAdFailedToLoad.Remove(this, &AdMobRewardedVideo::HandleRewardBasedVideoFailedToLoad);
    ad.OnAdOpening.Remove(this, &AdMobRewardedVideo::HandleRewardBasedVideoOpened);
    ad.OnAdStarted.Remove(this, &AdMobRewardedVideo::HandleRewardBasedVideoStarted);
    ad.OnAdRewarded.Remove(this, &AdMobRewardedVideo::HandleRewardBasedVideoRewarded);
    ad.OnAdClosed.Remove(this, &AdMobRewardedVideo::HandleRewardBasedVideoClosed);
    ad.OnAdLeavingApplication.Remove(this, &AdMobRewardedVideo::HandleRewardBasedVideoLeftApplication);
}

void AdMobRewardedVideo::scheduleCompletion() {
    // Restarts the wait, so two events close together give one completion: leaving at 0 s and
    // closing at 0.1 s reports once, at 0.35 s.
    CancelInvoke(kCompleteInvoker);
    Invoke(kCompleteInvoker, kCompleteDelay);
}

void AdMobRewardedVideo::HandleRewardBasedVideoLoaded(engine::sdk::AdLoadedArgs args) {
    // A loaded event can still carry an error; it is then logged as a failure and onLoadEvent
    // isn't raised.
    if (!args.loadError.empty()) {
        engine::Log::Error("HandleRewardBasedVideoLoaded(): " + args.loadError);
        return;
    }
    engine::Log::Info("HandleRewardBasedVideoLoaded(): " + args.text);
    onLoadEvent.Invoke();
}

void AdMobRewardedVideo::HandleRewardBasedVideoFailedToLoad(std::string message) {
    engine::Log::Error("HandleRewardBasedVideoFailedToLoad(): " + message);
}

void AdMobRewardedVideo::HandleRewardBasedVideoOpened() { engine::Log::Info("HandleRewardBasedVideoOpened()"); }

void AdMobRewardedVideo::HandleRewardBasedVideoStarted() { engine::Log::Info("HandleRewardBasedVideoStarted()"); }

void AdMobRewardedVideo::HandleRewardBasedVideoRewarded(engine::sdk::AdReward reward) {
    // Only records the reward; listeners hear of it through the delayed completion.
    _isRewarded = true;
    engine::Log::Warning("HandleRewardBasedVideoRewarded(): " + engine::Formatter::ToText(reward.amount) + " " +
                         reward.type);
}

void AdMobRewardedVideo::HandleRewardBasedVideoClosed() {
    engine::Log::Info(std::string("HandleRewardBasedVideoClosed(): ") + text(_isRewarded));
    scheduleCompletion();
}

void AdMobRewardedVideo::HandleRewardBasedVideoLeftApplication() {
    engine::Log::Info(std::string("HandleRewardBasedVideoLeftApplication(): ") + text(_isRewarded));
    scheduleCompletion();
}

}  // namespace velmora
