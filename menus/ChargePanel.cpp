/*
 * Shows the battery charge and offers two ways to raise it: a full refill for beads and one charge
 * for a rewarded ad. While the panel is enabled, a repeating call refreshes the countdown and
 * redraws the charge every second through setCharge. The ad route runs in stages: the click fades
 * the sound and schedules adsStartInvoker, which subscribes onAdsComplete and shows the ad;
 * onAdsComplete then unsubscribes, grants the charge and restores the sound. The charge itself
 * lives in SettingManager::data(), and _charge is the copy last drawn.
 */
#include "menus/ChargePanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "data/Level.h"
#include "data/SettingManager.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Formatter.h"
#include "framework/locale/LocaleManager.h"
#include "framework/utils/ColorUtils.h"
#include "race/screens/Battery.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"
#include "services/ads/AdMobDecorator.h"
#include "services/ads/AdMobRewardedVideo.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {

namespace {
std::string L(const std::string& key) { return cobrill::LocaleManager::getString(key, true); }

// Turns an exception from Level::instance() into null, so the audio helpers need a single null
// test.
Environment* sceneEnvironment() {
    try {
        return Level::instance()->environment.get();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void silenceAudio() {
    Environment* e = sceneEnvironment();
    // The fade lasts kAdsDelay, the same half second that chargePointButtonClick waits before
    // starting the ad.
    Environment::TransitionTo(e != nullptr ? e->silence : std::string("silence"), ChargePanel::kAdsDelay);
}

void restoreAudio() {
    if (Environment* e = sceneEnvironment()) e->applySettings();
}

const char* boolText(bool v) { return v ? "True" : "False"; }
}  // namespace

// The strings passed to Invoke, InvokeRepeating, IsInvoking and CancelInvoke have to match the
// names registered here.
ChargePanel::ChargePanel() {
    RegisterMethod<ChargePanel>("chargeFullButtonClick", &ChargePanel::chargeFullButtonClick);
    RegisterMethod<ChargePanel>("chargePointButtonClick", &ChargePanel::chargePointButtonClick);
    RegisterMethod<ChargePanel>("adsStartInvoker", &ChargePanel::adsStartInvoker);
    RegisterMethod<ChargePanel>("chargeUpdateInvoker", &ChargePanel::chargeUpdateInvoker);
}

engine::Color ChargePanel::CellColor(int charge) {
    // Divides by kMaxCharge, so ten charges give 0.9 and hue 108, short of the 120 end. Six
    // charges give 0.5 and hue 60; zero gives -0.1, which the clamp lifts to 0.
    const float t = std::clamp(static_cast<float>(charge - 1) / static_cast<float>(kMaxCharge), 0.0f, 1.0f);
    return cobrill::ColorUtils::HSVtoRGB(engine::Mathf::Lerp(0.0f, 120.0f, t), 0.8f, 0.8f);
}

engine::Color ChargePanel::DimCellColor() { return engine::Color32(30, 30, 40, 128); }

void ChargePanel::Awake() {
    // Emptied first so that a repeated Awake doesn't append the same images again.
    _progressImages.clear();
    if (engine::Transform* bar = engine::ChildLookup::Find(*this, "ProgressBar"))
        for (engine::Image* image : bar->GetComponentsInChildren<engine::Image>(true)) _progressImages.emplace_back(image);
    _delayText = engine::ChildLookup::Get<engine::Text>(*this, "DelayText");
}

// The zero delay makes the first refresh come at once instead of a second after the panel appears.
void ChargePanel::OnEnable() { InvokeRepeating("chargeUpdateInvoker", 0.0f, 1.0f); }

void ChargePanel::OnDisable() { CancelInvoke("chargeUpdateInvoker"); }

void ChargePanel::open() {
    Panel::open();
    _colorLerp = 0.0f;
    if (auto* button = _chargePointButton.get()) button->SetInteractable(AdMobDecorator::instance()->isRewardedAvailable());
    setCharge(SettingManager::data().charge);
}

// Draws the charge but doesn't store it. The refill button and the label read
// SettingManager::data() rather than the argument, so a caller has to update the stored charge
// before calling.
void ChargePanel::setCharge(int value) {
    _charge = value;
    if (auto* bar = showroomMenu()->topBar()) bar->setTitle(engine::Formatter::Format(L("charge_label"), value, kMaxCharge));
    if (ChargeButton* refill = _chargeFullButton.get()) {
        if (auto* button = refill->GetComponent<engine::Button>())
            button->SetInteractable(SettingManager::data().charge < kMaxCharge);
        // Setting the unchanged price again also recolours the button for the beads held now.
        refill->setPrice(kRefillPrice);
    }
    const engine::Color lit = CellColor(value);
    // Starts at 1 to skip the bar's own image. With a value of 3, cells 1 to 3 take hue 24 and the
    // rest go dim.
    for (size_t i = 1; i < _progressImages.size(); ++i)
        if (auto* cell = _progressImages[i].get()) cell->SetColor(static_cast<int>(i) <= value ? lit : DimCellColor());
    applyLocale();
}

void ChargePanel::applyLocale() {
    if (auto* text = engine::ChildLookup::Get<engine::Text>(*this, "LabelText"))
        text->SetText(L(SettingManager::data().charge <= 0 ? "charge_uncharged" : "charge_charged"));
}

void ChargePanel::setDelay(int seconds) {
    engine::Text* text = _delayText.get();
    if (text == nullptr) return;
    // The countdown is hidden at full charge and also when no seconds remain.
    const bool shown = SettingManager::data().charge < kMaxCharge && seconds > 0;
    text->gameObject()->SetActive(shown);
    if (shown) text->SetText(L("charge_next") + " <color=#fff798>" + Battery::DelayText(seconds) + "</color>");
}

void ChargePanel::chargeUpdateInvoker() {
    // Runs before the charge is read, so a change it makes to the stored charge is drawn in the
    // same tick.
    setDelay(SettingManager::instance().chargeInvalidate());
    setCharge(SettingManager::data().charge);
}

void ChargePanel::chargeFullButtonClick() {
    SoundPlayer::instance()->play("ButtonClick");
    SettingData& data = SettingManager::data();
    const int price = _chargeFullButton.get() != nullptr ? _chargeFullButton->price() : kRefillPrice;
    // With too few beads nothing is spent: the top bar's current panel closes and the beads bank
    // opens in its place.
    if (data.beads() < price) {
        ShowroomMenu* menu = showroomMenu();
        if (TopBar* bar = menu->topBar(); bar != nullptr && bar->currentPanel() != nullptr) bar->currentPanel()->close();
        if (Panel* bank = menu->beadsBankPanel()) bank->open();
        return;
    }
    // Kept before the charge is overwritten, because analytics is sent the gain: from 4 charges to
    // 10 it is 6.
    const int before = data.charge;
    data.setBeads(data.beads() - kRefillPrice);
    Level::instance()->setBeads(data.beads());
    AnalyticsDecorator::instance().sinkBeads(kRefillPrice, "Charge");
    AnalyticsDecorator::instance().sourceCharges(kMaxCharge - before, "Beads");
    data.charge = kMaxCharge;
    setCharge(kMaxCharge);
}

void ChargePanel::chargePointButtonClick() {
    SoundPlayer::instance()->play("ButtonClick");
    engine::Log::Info("chargePointButtonClick");
    // Drops further taps during the fade, so one ad start is pending at a time.
    if (IsInvoking("adsStartInvoker")) return;
    silenceAudio();
    Invoke("adsStartInvoker", kAdsDelay);
}

void ChargePanel::adsStartInvoker() {
    AdMobDecorator* ads = AdMobDecorator::instance();
    // Availability is tested again because the answer taken in open() may be out of date by now.
    const bool available = ads->isRewardedAvailable() && ads->rewardedVideo() != nullptr;
    engine::Log::Info(std::string("ChargePanel::adsStartInvoker(): ") + boolText(available));
    if (!available) {
        // The ad went away during the fade: bring the garage's sound back rather than leave it silent.
        restoreAudio();
        return;
    }
    AnalyticsDecorator::instance().adsCharge();
    // Subscribed before the ad is shown, so that even an immediate completion is caught.
    ads->rewardedVideo()->onCompleteEvent.Add(this, &ChargePanel::onAdsComplete);
    ads->showRewarded();
}

void ChargePanel::onAdsComplete(bool isRewarded) {
    engine::Log::Info(std::string("ChargePanel::onAdsComplete(): isRewarded=") + boolText(isRewarded));
    // Removed whatever the outcome; a handler left behind would grant a second charge when the
    // next ad completes.
    if (auto* video = AdMobDecorator::instance()->rewardedVideo()) video->onCompleteEvent.Remove(this, &ChargePanel::onAdsComplete);
    if (isRewarded) {
        engine::Log::Info("Get One Free Charge!");
        AnalyticsDecorator::instance().sourceCharges(kAdsCharge, "Ads");
        SettingData& data = SettingManager::data();
        // The charge may have filled up while the ad ran; 10 + 1 then stays 10.
        data.charge = std::clamp(data.charge + kAdsCharge, 0, kMaxCharge);
        setCharge(data.charge);
    }
    // Reached with or without a reward, as the sound was faded out in both cases.
    restoreAudio();
}

void ChargePanel::Update() {
    Panel::Update();
    // The pulse runs at zero charge only, on the first cell; fewer than two images means there is
    // no cell to pulse.
    if (_charge != 0 || _progressImages.size() < 2 || _progressImages[1].get() == nullptr) return;
    _colorLerp += engine::Time::deltaTime() * kPulseSpeed;
    engine::Image* cell = _progressImages[1].get();
    engine::Color c = cell->color();
    // Maps the cosine to 0.10 up to 1.00, and the added pi starts it at the low end. At 5 radians
    // a second one pulse takes about 1.26 seconds. Green, blue and alpha keep the values read from
    // the cell.
    c.r = std::cos(_colorLerp + std::numbers::pi_v<float>) * 0.45f + 0.55f;
    cell->SetColor(c);
}

ENGINE_REGISTER_COMPONENT(ChargePanel) {
    type.base<Panel>()
        .field("_chargeFullButton", &ChargePanel::_chargeFullButton)
        .field("_chargePointButton", &ChargePanel::_chargePointButton)
        .child("ProgressBar")
        .child("DelayText", "Text")
        .child("LabelText", "Text");
}

}  // namespace velmora
