#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/sdk/ads/AdTypes.h"

namespace engine::sdk {

/// The stand-in network's one shared rewarded-video object. Events are raised on the main thread while the
/// network's clock advances.
class RewardBasedVideoAd {
public:
    static RewardBasedVideoAd& Instance();

    Event<AdLoadedArgs> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdStarted;
    Event<AdReward> OnAdRewarded;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool IsLoaded() const { return loaded_; }
    /// Plays the video with its countdown; does nothing unless loaded.
    void Show();

    /// Tests only: no listeners, nothing loaded, no pending answers.
    void Reset();

private:
    RewardBasedVideoAd() = default;
    bool loaded_ = false;
    std::shared_ptr<bool> generation_ = std::make_shared<bool>(true);
};

}  // namespace engine::sdk
