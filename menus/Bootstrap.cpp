/*
 * Takes the player from the title to the first real scene. A coroutine waits, asks for the
 * location if the privacy choice is still open, and then either loads or leaves that to the
 * consent popup. Every route ends in loadGame, which runs once, starts analytics and fades the
 * screen. The end of the fade loads the scene that FirstScene picks from the settings and the
 * save. The save must therefore be loaded first, as Start does.
 */
#include "menus/Bootstrap.h"

#include <algorithm>

#include "data/CompaingControl.h"
#include "data/Cup.h"
#include "data/GameSaver.h"
#include "data/Save.h"
#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/events/CustomEvent.h"
#include "framework/events/Function.h"
#include "framework/overlay/ScreenOverlay.h"
#include "services/ads/AdMobDecorator.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {

using Privacy = SettingData::PrivacyPolicyType;

// Null when no menu is assigned, so callers have to check the result.
PrivacyPolicyPopup* Bootstrap::popup() const {
    return _bootstrapMenu.get() != nullptr ? _bootstrapMenu->privacyPolicyPopup() : nullptr;
}

void Bootstrap::Start() {
    GameSaver::LoadOrCreateGame();
    Level::Start();
    StartCoroutine(startRoutine());
    AdMobDecorator::instance()->requestRewardedVideo();
}

void Bootstrap::OnApplicationPause(bool) {}

// Without a query the routine lasts 2.5 + 4 = 6.5 seconds, with one 2.5 + 7 = 9.5. The geolocation
// answer does not shorten the wait; it only decides what the routine finds at its end.
engine::Routine Bootstrap::startRoutine() {
    co_await engine::WaitForSeconds(kTitleWait);
    if (SettingManager::data().privacyPolicy == Privacy::Undefined && _geoLocationService.get() != nullptr) {
        // The answer may come after this scene is gone, so the callback holds a Ref and checks it
        // rather than capturing this.
        engine::Ref<Bootstrap> self(this);
        _geoLocationService->sendGetGeoLocation([self](bool status, bool isConcern, const std::string& location) {
            if (Bootstrap* live = self.get()) live->getGeoLocationRequestCallback(status, isConcern, location);
        });
        co_await engine::WaitForSeconds(kGeoWait);
    } else {
        co_await engine::WaitForSeconds(kPlainWait);
    }
    PrivacyPolicyPopup* consent = popup();
    // An open popup takes over: the routine ends here, and onPolicyAccepted loads the game later.
    if (consent == nullptr || !consent->isOpened()) loadGame();
}

// Sets the privacy choice or opens the popup, but does not load the game itself; startRoutine does
// that after its wait. An answer that arrives once loading has begun is ignored.
void Bootstrap::getGeoLocationRequestCallback(bool status, bool isConcern, const std::string& countryCode) {
    engine::Log::Info("Bootstrap: geolocation " + std::string(status ? "answered " : "failed ") + countryCode);
    // A failed query leaves the choice open; it is asked again at the next start-up.
    if (!status || loadStarted) return;
    if (isConcern) {
        if (PrivacyPolicyPopup* consent = popup()) {
            consent->onPolicyAccepted.Add(this, &Bootstrap::onPolicyAccepted);
            consent->open();
        }
        // The choice stays Undefined until the player accepts; with no popup available,
        // startRoutine goes on without one.
        return;
    }
    SettingManager::data().privacyPolicy = Privacy::Common;
}

void Bootstrap::onPolicyAccepted() {
    if (PrivacyPolicyPopup* consent = popup()) {
        consent->onPolicyAccepted.Remove(this, &Bootstrap::onPolicyAccepted);
        consent->close();
    }
    // Stored before loadGame, which would otherwise still see Undefined and cancel the geolocation
    // query.
    SettingManager::data().privacyPolicy = Privacy::GDPR;
    loadGame();
}

void Bootstrap::loadGame() {
    // Both startRoutine and onPolicyAccepted can lead here; the flag keeps analytics and the fade
    // from starting twice.
    if (loadStarted) return;
    loadStarted = true;
    const SettingData& data = SettingManager::data();
    if (data.privacyPolicy == Privacy::Undefined && _geoLocationService.get() != nullptr)
        _geoLocationService->cancelGetGeoLocation();
    AnalyticsDecorator& analytics = AnalyticsDecorator::instance();
    analytics.initialize();
    analytics.playControls(SettingData::ControlTypeName(data.control));
    analytics.playLanguage(data.locale);
    // If the overlay throws, the handler is called directly with a COMPLETE event, so the scene
    // still changes, just without a fade.
    try {
        cobrill::ScreenOverlay* overlay = cobrill::ScreenOverlay::instance();
        overlay->addEventListener(cobrill::CustomEvent::COMPLETE, cobrill::Function(this, &Bootstrap::onScreenFadeComplete));
        overlay->fadeIn(kFadeTime, 0.0f, true);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        cobrill::CustomEvent now(cobrill::CustomEvent::COMPLETE);
        onScreenFadeComplete(now);
    }
}

// The checks run from most to least urgent, and the first match wins. A player without a car goes
// to SpinWheel even when the daily bonus is due.
std::string Bootstrap::FirstScene() {
    const SettingData& data = SettingManager::data();
    if (data.testIAP) return "DailyAlert";
    const int delay = SettingManager::instance().getDailyBonusDelay();
    engine::Log::Info("SettingManager.instance.getDailyBonusDelay() = " + std::to_string(delay));
    auto save = GameSaver::GameSave();
    try {
        // progressCup counts from 1 and the lookup from 0: progress 3 asks for cup 2, while 0 or
        // no save asks for cup 0. If the lookup throws, curSeason keeps its former value, which
        // may be null and is checked below.
        ShareData::curSeason = CompaingControl::Instance().GetCupByNum(0, std::max(0, save != nullptr ? save->progressCup - 1 : 0));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Bootstrap: ") + e.what());
    }
    if (save == nullptr || save->car.empty()) return "SpinWheel";
    if (delay == 0) return "DailyBonus";
    const auto& season = ShareData::curSeason;
    // A won season with both awards open leads to DailyBonus first; SpinWheel follows once only
    // the car is left.
    if (season != nullptr && season->isWin && !season->IsAwardReceived) return "DailyBonus";
    if (season != nullptr && season->isWin && !season->IsAwardCarReceived) return "SpinWheel";
    return "Garage";
}

void Bootstrap::onScreenFadeComplete(cobrill::CustomEvent&) {
    try {
        // loadGame also calls this handler when the overlay has failed, so an exception here is
        // swallowed and the scene load below still runs.
        cobrill::ScreenOverlay::instance()->removeEventListener(cobrill::CustomEvent::COMPLETE,
                                                                cobrill::Function(this, &Bootstrap::onScreenFadeComplete));
    } catch (const std::exception&) {
    }
    engine::SceneManager::LoadScene(FirstScene());
}

ENGINE_REGISTER_COMPONENT(Bootstrap) {
    type.base<Level>()
        .field("_geoLocationService", &Bootstrap::_geoLocationService)
        .field("_bootstrapMenu", &Bootstrap::_bootstrapMenu);
}

}  // namespace velmora
