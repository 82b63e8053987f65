#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/sdk/ads/AdTypes.h"

namespace engine::sdk {
class InterstitialAd;
}

namespace velmora {

/// The interstitial ad: each request replaces the ad object; available from its load until it is shown.
class AdMobInterstitial {
public:
    explicit AdMobInterstitial(std::vector<std::string> testDevices = {});
    ~AdMobInterstitial();
    AdMobInterstitial(const AdMobInterstitial&) = delete;
    AdMobInterstitial& operator=(const AdMobInterstitial&) = delete;

    /// Raised when an interstitial has loaded.
    engine::Event<> onLoadEvent;

    void request(const std::string& unitId);
    bool isAvailable() const;
    void show();

private:
    void HandleInterstitialLoaded(engine::sdk::AdLoadedArgs args);
    void HandleInterstitialFailedToLoad(std::string message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    std::vector<std::string> _testDevices;
    std::unique_ptr<engine::sdk::InterstitialAd> _interstitial;
};

}  // namespace velmora
