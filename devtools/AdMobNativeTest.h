#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace velmora {

/// The ad test scene: reports whether an interstitial is ready, 5 s after the start and 0.5 s after each
/// press of its button.
class AdMobNativeTest : public engine::Component {
    ENGINE_COMPONENT(AdMobNativeTest)
public:
    static constexpr float kFirstCheckDelay = 5.0f;
    static constexpr float kButtonCheckDelay = 0.5f;

    AdMobNativeTest();
    void Start() override;

    /// Bound to the scene's button; a check already pending is not moved.
    void nextButtonClick();
    void adsStartInvoker();
    /// Handler for the rewarded video's completion; it takes itself off the event.
    void onAdsComplete(bool isRewarded);

    engine::Ref<engine::GameObject> resultBannerView;
};

}  // namespace velmora
