/*
 * Logs whether an interstitial is ready, on a timer set by Start or by the button. Both go through
 * Invoke with a method name, which the constructor has registered beforehand. Nothing here shows
 * an advertisement.
 */
#include "devtools/AdMobNativeTest.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/platform/Formatter.h"
#include "services/ads/AdMobDecorator.h"

namespace velmora {

AdMobNativeTest::AdMobNativeTest() {
    RegisterMethod<AdMobNativeTest>("nextButtonClick", &AdMobNativeTest::nextButtonClick);
    RegisterMethod<AdMobNativeTest>("adsStartInvoker", &AdMobNativeTest::adsStartInvoker);
}

void AdMobNativeTest::Start() {
    AdMobDecorator::instance();
    Invoke("adsStartInvoker", kFirstCheckDelay);
}

void AdMobNativeTest::nextButtonClick() {
    // Quick presses give one log line rather than a queue of them, and a press during the first
    // five seconds adds no check.
    if (!IsInvoking("adsStartInvoker")) Invoke("adsStartInvoker", kButtonCheckDelay);
}

void AdMobNativeTest::adsStartInvoker() {
    AdMobDecorator* ads = AdMobDecorator::instance();
    const bool available = ads != nullptr && ads->isInterstitialAvailable();
    engine::Log::Info("AdMobRewardedTest::adsStartInvoker(): " + engine::Formatter::ToText(available));
}

void AdMobNativeTest::onAdsComplete(bool isRewarded) {
    engine::Log::Info("AdMobRewardedTest::onAdsComplete(): isRewarded=" + engine::Formatter::ToText(isRewarded));
    // Unsubscribing here keeps the handler to one run per subscription; a missing decorator or
    // video leaves nothing to detach from.
    if (AdMobDecorator* ads = AdMobDecorator::instance())
        if (AdMobRewardedVideo* video = ads->rewardedVideo()) video->onCompleteEvent.Remove(this, &AdMobNativeTest::onAdsComplete);
    if (isRewarded) engine::Log::Info("Get Free Coins!");
}

ENGINE_REGISTER_COMPONENT(AdMobNativeTest) { type.field("resultBannerView", &AdMobNativeTest::resultBannerView); }

}  // namespace velmora
