/*
 * Creates the ad holders on demand and passes the game's ad calls on to them. The constructor
 * reads the unit ids and test devices from the settings once; the ids go along with each request,
 * while the devices reach the interstitial and rewarded holders when those are made. Even an
 * availability question creates its holder, though it starts no load.
 */
#include "services/ads/AdMobDecorator.h"

#include "engine/core/GameObject.h"
#include "engine/platform/InstallSettings.h"

namespace velmora {
namespace {

// Cuts at commas, trims blanks at both ends and drops empty items: "a, ,b c" gives "a" and "b c".
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(start, end - start);
        const auto first = item.find_first_not_of(' ');
        const auto last = item.find_last_not_of(' ');
        if (first != std::string::npos) out.push_back(item.substr(first, last - first + 1));
        // After the last item this is one past the size, which ends the loop.
        start = end + 1;
    }
    return out;
}

}  // namespace

AdMobDecorator::AdMobDecorator()
    : interstitialUnitId(engine::InstallSettings::Get("ads.interstitialUnitId")),
      rewardedUnitId(engine::InstallSettings::Get("ads.rewardedUnitId")),
      _testDevices(splitList(engine::InstallSettings::Get("ads.testDevices"))) {}

AdMobDecorator* AdMobDecorator::instance() {
    if (auto* live = _instance.get()) return live;
    engine::GameObject::Create("AdMobDecorator")->AddComponent<AdMobDecorator>();
    // Relies on Awake having run inside AddComponent, since Awake is what sets _instance.
    return _instance.get();
}

void AdMobDecorator::Awake() {
    _instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void AdMobDecorator::OnDestroy() {
    // A wrapper that is no longer the registered one must not clear the reference.
    if (_instance.get() == this) _instance = nullptr;
}

AdMobInterstitial& AdMobDecorator::interstitial() {
    if (!_interstitial) _interstitial = std::make_shared<AdMobInterstitial>(_testDevices);
    return *_interstitial;
}

AdMobRewardedVideo* AdMobDecorator::rewardedVideo() {
    if (auto* live = _rewardedVideo.get()) return live;
    auto* video = engine::GameObject::Create("AdMobRewardedVideo", transform())->AddComponent<AdMobRewardedVideo>();
    // Has to precede the first request, which copies the devices into its ad request.
    video->setTestDevices(_testDevices);
    _rewardedVideo = video;
    return video;
}

AdMobNative* AdMobDecorator::native() {
    if (auto* live = _native.get()) return live;
    _native = engine::GameObject::Create("AdMobNative", transform())->AddComponent<AdMobNative>();
    return _native.get();
}

AdMobBanner& AdMobDecorator::banner() {
    if (!_banner) _banner = std::make_shared<AdMobBanner>();
    return *_banner;
}

bool AdMobDecorator::isInterstitialAvailable() { return interstitial().isAvailable(); }
bool AdMobDecorator::isRewardedAvailable() { return rewardedVideo()->isAvailable(); }
void AdMobDecorator::requestInterstitial() { interstitial().request(interstitialUnitId); }
void AdMobDecorator::requestRewardedVideo() { rewardedVideo()->request(rewardedUnitId); }
void AdMobDecorator::showInterstitial() { interstitial().show(); }
void AdMobDecorator::showRewarded() { rewardedVideo()->show(); }
void AdMobDecorator::removeRewardedVideo() { rewardedVideo()->remove(); }

}  // namespace velmora
