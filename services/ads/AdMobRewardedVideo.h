#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/sdk/ads/AdTypes.h"

namespace engine::sdk {
class RewardBasedVideoAd;
}

namespace velmora {

/// The rewarded video: request, load, show, then the completion 0.25 s of game time after the ad closes or
/// the player leaves the application, reporting whether the reward was earned.
class AdMobRewardedVideo : public engine::Component {
    ENGINE_COMPONENT(AdMobRewardedVideo)
public:
    AdMobRewardedVideo();

    engine::Event<> onLoadEvent;
    /// isRewarded: the player watched far enough to earn the reward.
    engine::Event<bool> onCompleteEvent;

    void request(const std::string& unitId);
    bool isAvailable() const;
    void show();
    void remove();
    void rewardedCompleteInvoker();

    void OnDestroy() override;

    /// Devices named in every request (the rewarded request takes the first three).
    void setTestDevices(std::vector<std::string> devices) { _testDevices = std::move(devices); }
    bool isRewarded() const { return _isRewarded; }

private:
    void subscribe();
    void unsubscribe();
    void scheduleCompletion();
    void HandleRewardBasedVideoLoaded(engine::sdk::AdLoadedArgs args);
    void HandleRewardBasedVideoFailedToLoad(std::string message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(engine::sdk::AdReward reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    engine::sdk::RewardBasedVideoAd* _rewardBasedVideo = nullptr;
    bool _isRewarded = false;
    std::vector<std::string> _testDevices;
};

}  // namespace velmora
