/*
 * Sells coin packs for beads and grants free coins for a rewarded ad. Tapping a pack closes this
 * panel and opens either the notice of lacking beads or the confirmation, where the payment is
 * made. The ad route goes from adsButtonClick through a delayed adsStartInvoker to onAdsComplete,
 * which adds the coins and opens the gratitude panel. AdsReward supplies the amount for both the
 * offer text and the grant.
 */
#include "menus/CoinsBankPanel.h"

#include <cstdint>
#include <string>

#include "data/Level.h"
#include "data/Player.h"
#include "data/SettingManager.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Formatter.h"
#include "engine/ui/Text.h"
#include "framework/locale/LocaleManager.h"
#include "menus/BankGratitudePanel.h"
#include "menus/BankItemRenderer.h"
#include "menus/CoinsBankConfirmationPanel.h"
#include "menus/ShowroomMenu.h"
#include "services/ads/AdMobDecorator.h"
#include "services/ads/AdMobRewardedVideo.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {

namespace {
// Gives null when Level::instance() throws, which callers treat as having no environment.
Environment* sceneEnvironment() {
    try {
        return Level::instance()->environment.get();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void restoreAudio() {
    if (Environment* e = sceneEnvironment()) e->applySettings();
}

const char* boolText(bool v) { return v ? "True" : "False"; }
}  // namespace

CoinsBankPanel::CoinsBankPanel() {
    RegisterMethod<CoinsBankPanel>("adsButtonClick", &CoinsBankPanel::adsButtonClick);
    // Invoke and IsInvoking refer to the delayed step by this name.
    RegisterMethod<CoinsBankPanel>("adsStartInvoker", &CoinsBankPanel::adsStartInvoker);
}

// Grows with the seasons: a base of 30 and two seasons give 60 coins.
int CoinsBankPanel::AdsReward() { return SettingManager::instance().getAdsReward() * Player::SeasonsAvailable(); }

void CoinsBankPanel::Awake() {
    _adsButton = engine::ChildLookup::Get<engine::Button>(*this, "Content/AdsButton");
}

void CoinsBankPanel::open() {
    BankPanel::open();
    // Set once per opening, so adsStartInvoker tests the availability again.
    if (auto* button = _adsButton.get()) button->SetInteractable(AdMobDecorator::instance()->isRewardedAvailable());
    AnalyticsDecorator::instance().bankCoinsOpen();
}

void CoinsBankPanel::applyLocale() {
    if (auto* text = engine::ChildLookup::Get<engine::Text>(*this, "Content/Text"))
            text->SetText(engine::Formatter::Format(cobrill::LocaleManager::getString("bank_coins_ads", true), AdsReward()));
}

void CoinsBankPanel::itemClick(BankItemRenderer* item) {
    BankPanel::itemClick(item);
    // The base handler has already run by now, even for null; the rest needs a real item.
    if (item == nullptr) return;
    AnalyticsDecorator::instance().bankCoinsClick(item->identifier);
    close();
    ShowroomMenu* menu = showroomMenu();
    // Beads equal to the price are enough and go on to the confirmation.
    if (SettingManager::data().beads() < item->price) {
        if (Panel* lacking = menu->beadsBankInsufficientFundsPanel()) lacking->open();
        return;
    }
    if (auto* confirm = dynamic_cast<CoinsBankConfirmationPanel*>(menu->coinsBankConfirmationPanel()))
        confirm->open(item->identifier, item->amount, item->price);
}

void CoinsBankPanel::adsButtonClick() {
    SoundPlayer::instance()->play("ButtonClick");
    engine::Log::Info("adsButtonClick");
    // A tap during the fade is ignored, so a second ad start isn't scheduled.
    if (IsInvoking("adsStartInvoker")) return;
    Environment* e = sceneEnvironment();
    Environment::TransitionTo(e != nullptr ? e->silence : std::string("silence"), kAdsDelay);
    Invoke("adsStartInvoker", kAdsDelay);
}

void CoinsBankPanel::adsStartInvoker() {
    AdMobDecorator* ads = AdMobDecorator::instance();
    const bool available = ads->isRewardedAvailable() && ads->rewardedVideo() != nullptr;
    engine::Log::Info(std::string("CoinsBankPanel::adsStartInvoker(): ") + boolText(available));
    // Reported before the availability test, so a click whose ad has gone is counted too.
    AnalyticsDecorator::instance().adsBankFreeCoinsClick();
    if (!available) {
        // The ad went away during the fade: bring the garage's sound back rather than leave it silent.
        restoreAudio();
        return;
    }
    // Subscribing comes before showing, or a completion raised at once would be missed.
    ads->rewardedVideo()->onCompleteEvent.Add(this, &CoinsBankPanel::onAdsComplete);
    ads->showRewarded();
}

void CoinsBankPanel::onAdsComplete(bool isRewarded) {
    engine::Log::Info(std::string("CoinsBankPanel::onAdsComplete(): isRewarded=") + boolText(isRewarded));
    // Unsubscribes on success and failure alike; otherwise the next ad would credit the coins
    // twice.
    if (auto* video = AdMobDecorator::instance()->rewardedVideo()) video->onCompleteEvent.Remove(this, &CoinsBankPanel::onAdsComplete);
    if (isRewarded) {
        engine::Log::Info("Get Free Coins!");
        // Worked out once, so the balance, analytics and the gratitude panel use the same figure.
        const int amount = AdsReward();
        SettingData& data = SettingManager::data();
        data.setCoins(data.coins() + amount);
        AnalyticsDecorator::instance().sourceCoins(amount, "Ads");
        Level::instance()->setCoins(data.coins());
        close();
        if (auto* thanks = dynamic_cast<BankGratitudePanel*>(showroomMenu()->coinsBankGratitudePanel()))
            thanks->open("CoinPack_1", data.coins(), amount);
    }
    // Brings the sound back after an unrewarded ad as well.
    restoreAudio();
}

ENGINE_REGISTER_COMPONENT(CoinsBankPanel) {
    type.base<BankPanel>().child("Content/AdsButton", "Button").child("Content/Text", "Text");
}

}  // namespace velmora
