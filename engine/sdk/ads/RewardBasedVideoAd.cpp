/*
 * Runs the shared rewarded video on AdNetwork's clock. A successful load sets loaded_, Show() uses
 * it up, and the overlay's end raises events in an order picked by the script. Delayed callbacks
 * check a weak copy of generation_, so those begun before a Reset() stay silent.
 */
#include "engine/sdk/ads/RewardBasedVideoAd.h"

#include "engine/sdk/ads/AdNetwork.h"

namespace engine::sdk {

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd instance;
    return instance;
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& unitId) {
    AdNetwork::ScheduleLoad(generation_, "rewarded video " + unitId, loaded_, OnAdLoaded, OnAdFailedToLoad);
}

void RewardBasedVideoAd::Show() {
    if (!loaded_) return;
    loaded_ = false;
    OnAdOpening.Invoke();
    OnAdStarted.Invoke();
    // Copied whole, so changing the script during the video does not alter its outcome.
    const AdScript script = AdNetwork::script();
    std::weak_ptr<bool> generation = generation_;
    AdNetwork::ShowOverlay("rewarded", script.showSeconds, [this, generation, script](bool closedByPlayer) {
        if (generation.expired()) return;
        const AdReward reward{"coins", 1};
        // Closing early earns no reward, whatever the script says.
        if (closedByPlayer || script.rewarded == AdScript::Rewarded::ClosedEarly) {
            OnAdClosed.Invoke();
        } else if (script.rewarded == AdScript::Rewarded::Rewarded) {
            OnAdRewarded.Invoke(reward);
            OnAdClosed.Invoke();
        } else if (script.rewarded == AdScript::Rewarded::RewardAfterClose) {
            // The reward arrives after the close, so listeners must not treat OnAdClosed as proof
            // that none is coming.
            OnAdClosed.Invoke();
            AdNetwork::Schedule(script.rewardAfterCloseDelay, [this, generation, reward] {
                if (!generation.expired()) OnAdRewarded.Invoke(reward);
            });
        } else {
            // Leaving the application raises no reward, just the close after returnDelay.
            OnAdLeavingApplication.Invoke();
            AdNetwork::Schedule(script.returnDelay, [this, generation] {
                if (!generation.expired()) OnAdClosed.Invoke();
            });
        }
    });
}

void RewardBasedVideoAd::Reset() {
    OnAdLoaded.Clear();
    OnAdFailedToLoad.Clear();
    OnAdOpening.Clear();
    OnAdStarted.Clear();
    OnAdRewarded.Clear();
    OnAdClosed.Clear();
    OnAdLeavingApplication.Clear();
    loaded_ = false;
    // The old token was the sole owner, so replacing it expires every weak copy.
    generation_ = std::make_shared<bool>(true);
}

}  // namespace engine::sdk
