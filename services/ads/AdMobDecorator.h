#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "services/ads/AdMobBanner.h"
#include "services/ads/AdMobInterstitial.h"
#include "services/ads/AdMobNative.h"
#include "services/ads/AdMobRewardedVideo.h"

namespace velmora {

/// The game's wrapper over the ad network: one rewarded video and one interstitial; native ads and banners
/// exist but are switched off. Ads load only when the game acts as a phone. Lives for the whole process.
/// Unit ids come from the settings "ads.interstitialUnitId" and "ads.rewardedUnitId", test devices from
/// "ads.testDevices" (comma-separated).
class AdMobDecorator : public engine::Component {
    ENGINE_COMPONENT(AdMobDecorator)
public:
    AdMobDecorator();

    /// The wrapper, made on first use on a new object "AdMobDecorator".
    static AdMobDecorator* instance();

    void Awake() override;
    void OnDestroy() override;

    AdMobInterstitial& interstitial();
    AdMobRewardedVideo* rewardedVideo();
    AdMobNative* native();
    AdMobBanner& banner();

    bool isInterstitialAvailable();
    bool isRewardedAvailable();
    bool isNativeAvailable() const { return false; }

    void requestInterstitial();
    void requestRewardedVideo();
    void showInterstitial();
    void showRewarded();
    void removeRewardedVideo();
    void requestNative() {}
    void showNative() {}
    void removeNative() {}
    void initializeMediators() {}

    std::string interstitialUnitId;
    std::string rewardedUnitId;

private:
    struct RunValues {
        engine::Ref<AdMobDecorator> instance;
    };
    static inline engine::Ref<AdMobDecorator>& _instance = engine::RunState::Part<RunValues>().instance;
    std::vector<std::string> _testDevices;
    std::shared_ptr<AdMobBanner> _banner;
    std::shared_ptr<AdMobInterstitial> _interstitial;
    engine::Ref<AdMobNative> _native;
    engine::Ref<AdMobRewardedVideo> _rewardedVideo;
};

}  // namespace velmora
