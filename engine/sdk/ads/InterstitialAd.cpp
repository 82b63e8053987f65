/*
 * Plays one interstitial through AdNetwork: LoadAd() schedules an answer that may set loaded_, and
 * Show() uses it up, covers the screen and raises the closing events when the overlay ends.
 * Callbacks hold weak copies of alive_ and check them before touching the object.
 */
#include "engine/sdk/ads/InterstitialAd.h"

#include <utility>

#include "engine/sdk/ads/AdNetwork.h"

namespace engine::sdk {

InterstitialAd::InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}

InterstitialAd::~InterstitialAd() { Destroy(); }

void InterstitialAd::LoadAd(const AdRequest&) {
    AdNetwork::ScheduleLoad(alive_, "interstitial " + unitId_, loaded_, OnAdLoaded, OnAdFailedToLoad);
}

void InterstitialAd::Show() {
    if (!loaded_) return;
    loaded_ = false;
    OnAdOpening.Invoke();
    std::weak_ptr<bool> alive = alive_;
    const auto outcome = AdNetwork::script().interstitial;
    const float returnDelay = AdNetwork::script().returnDelay;
    AdNetwork::ShowOverlay("interstitial", AdNetwork::script().showSeconds, [this, alive, outcome, returnDelay](bool closedByPlayer) {
        if (alive.expired()) return;
        // An early close by the player overrides a scripted LeftApplication.
        if (closedByPlayer || outcome == AdScript::Interstitial::Closed) {
            OnAdClosed.Invoke();
            return;
        }
        OnAdLeavingApplication.Invoke();
        AdNetwork::Schedule(returnDelay, [this, alive] {
            if (!alive.expired()) OnAdClosed.Invoke();
        });
    });
}

void InterstitialAd::Destroy() {
    // Replacing the token expires the weak copies in waiting callbacks, while the ad itself can be
    // loaded again.
    alive_ = std::make_shared<bool>(true);
    loaded_ = false;
}

}  // namespace engine::sdk
