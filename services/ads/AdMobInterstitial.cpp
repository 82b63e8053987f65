/*
 * Loads and shows one interstitial at a time through the ad SDK. A request builds a fresh ad
 * object, hooks up the handlers and starts the load; isAvailable and show then ask that same
 * object. Of its events only a finished load is passed on, through onLoadEvent; the others are
 * just logged.
 */
#include "services/ads/AdMobInterstitial.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/sdk/ads/InterstitialAd.h"

namespace velmora {

AdMobInterstitial::AdMobInterstitial(std::vector<std::string> testDevices) : _testDevices(std::move(testDevices)) {}

// Defined here because the header only forward-declares InterstitialAd, and unique_ptr needs the
// full type to delete it.
AdMobInterstitial::~AdMobInterstitial() = default;

void AdMobInterstitial::request(const std::string& unitId) {
    engine::Log::Info("request(): " + unitId);
    // Off a phone no ad object is made, so isAvailable stays false and show does nothing.
    if (!engine::Application::isMobilePlatform()) return;
    // The dropped ad goes with its handlers, so its late events raise nothing.
    if (_interstitial) _interstitial->Destroy();
    _interstitial = std::make_unique<engine::sdk::InterstitialAd>(unitId);
    // Handlers go on before LoadAd, so an event raised during that call isn't missed. They capture
    // this, so the object must stay at its address while the ad lives.
    _interstitial->OnAdLoaded.Add([this](engine::sdk::AdLoadedArgs a) { HandleInterstitialLoaded(std::move(a)); });
    _interstitial->OnAdFailedToLoad.Add([this](std::string m) { HandleInterstitialFailedToLoad(std::move(m)); });
    _interstitial->OnAdOpening.Add([this] { HandleInterstitialOpened(); });
    _interstitial->OnAdClosed.Add([this] { HandleInterstitialClosed(); });
    _interstitial->OnAdLeavingApplication.Add([this] { HandleInterstitialLeftApplication(); });
    engine::sdk::AdRequest adRequest;
    adRequest.testDevices = _testDevices;
    _interstitial->LoadAd(adRequest);
}

bool AdMobInterstitial::isAvailable() const { return _interstitial && _interstitial->IsLoaded(); }

void AdMobInterstitial::show() {
    if (isAvailable()) _interstitial->Show();
}

void AdMobInterstitial::HandleInterstitialLoaded(engine::sdk::AdLoadedArgs args) {
    engine::Log::Info("HandleInterstitialLoaded event received(): " + args.text);
    onLoadEvent.Invoke();
}

// No retry follows; another load needs a new request.
void AdMobInterstitial::HandleInterstitialFailedToLoad(std::string message) {
    engine::Log::Error("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdMobInterstitial::HandleInterstitialOpened() { engine::Log::Info("HandleInterstitialOpened event received"); }

void AdMobInterstitial::HandleInterstitialClosed() { engine::Log::Info("HandleInterstitialClosed event received"); }

void AdMobInterstitial::HandleInterstitialLeftApplication() {
    engine::Log::Info("HandleInterstitialLeftApplication event received");
}

}  // namespace velmora
