/*
 * Runs two counters that roll up to a new balance, and buttons that open and close panels. Awake()
 * finds the children; until then the counters' text refs are null and a set value is stored but
 * not displayed. Both counters go through the same setCounter() and stepCounter(), each passing
 * its own lerp, threshold and shown value, and Update() advances them. The click handlers first
 * ask the input invalidator and do nothing if it refuses, then work with _mainPanel and the panel
 * last given to setCurrentPanel().
 */
#include "menus/TopBar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "framework/locale/LocaleManager.h"
#include "framework/utils/InputInvalidator.h"
#include "framework/utils/NumberFormatter.h"
#include "menus/GarageView.h"
#include "menus/Panel.h"
#include "menus/Showroom.h"
#include "menus/ShowroomMenu.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {

namespace {
// Needs a current Showroom: the pointer is followed without a null test, so callers may run only
// while one exists.
ShowroomMenu* menu() { return Showroom::current()->showroomMenu(); }

void setShown(engine::Transform* t, bool value) {
    if (t != nullptr) t->gameObject()->SetActive(value);
}

engine::Text* textAt(const TopBar& bar, const char* path) { return engine::ChildLookup::Get<engine::Text>(bar, path); }
}  // namespace

TopBar::TopBar() {
    RegisterMethod<TopBar>("backButtonClick", &TopBar::backButtonClick);
    RegisterMethod<TopBar>("beadsButtonClick", &TopBar::beadsButtonClick);
    RegisterMethod<TopBar>("coinsButtonClick", &TopBar::coinsButtonClick);
    RegisterMethod<TopBar>("settingsButtonClick", &TopBar::settingsButtonClick);
}

void TopBar::Awake() {
    _backTransform = engine::ChildLookup::Find(*this, "BackButton");
    _settingsTransform = engine::ChildLookup::Find(*this, "SettingsButton");
    _beadsText = textAt(*this, "BeadsButton/Text");
    _coinsText = textAt(*this, "CoinsButton/Text");
    _inputInvalidator = GetComponent<cobrill::InputInvalidator>();
    // The click handlers call the invalidator without a null test, so one is added when the object
    // has none.
    if (_inputInvalidator.get() == nullptr) _inputInvalidator = gameObject()->AddComponent<cobrill::InputInvalidator>();
    if (_background.get() != nullptr) _background->SetActive(false);
    // The same button state as mainPanelClose() leaves: back shown, settings hidden.
    setShown(_backTransform.get(), true);
    setShown(_settingsTransform.get(), false);
}

void TopBar::Update() {
    const float dt = engine::Time::deltaTime();
    stepCounter(dt, _beadsLerp, _beadsThreshold, _beads, _beadsText.get());
    stepCounter(dt, _coinsLerp, _coinsThreshold, _coins, _coinsText.get());
}

void TopBar::setTitle(const std::string& text) {
    if (auto* title = textAt(*this, "CarName")) title->SetText(text);
}

void TopBar::setCurrentPanel(Panel* panel) {
    _currentPanel = panel;
    if (GarageView* view = menu()->navigationBar()) view->gameObject()->SetActive(panel == nullptr);
}

void TopBar::setBeads(int n) { setCounter(n, _beadsLerp, _beadsThreshold, _beads, _beadsText.get()); }
void TopBar::setCoins(int n) { setCounter(n, _coinsLerp, _coinsThreshold, _coins, _coinsText.get()); }

void TopBar::setCounter(int n, float& lerp, float& threshold, float& shown, engine::Text* text) {
    const float value = static_cast<float>(n);
    // Every set becomes the target, a decrease included: otherwise the next rise would first jump to a
    // balance that is long gone.
    if (shown == -1.0f || shown >= value) {
        // A first value, or one that is no higher than the number shown, appears at once, with no
        // roll and no sound. Setting lerp to -1 also stops a run in progress.
        shown = value;
        threshold = value;
        lerp = -1.0f;
        showValue(text, shown);
        return;
    }
    // A rise that arrives during a run starts from the old target, not from the half-rolled
    // number: with 107 shown on the way to 200, a set to 250 rolls from 200 to 250.
    if (threshold > 0.0f) shown = threshold;
    threshold = value;
    lerp = 0.0f;
    showValue(text, shown);
    SoundPlayer::instance()->play("CurrencyAdd");
}

void TopBar::stepCounter(float dt, float& lerp, float threshold, float& shown, engine::Text* text) {
    // The exact comparison works because -1 is assigned as a constant and a running lerp is
    // clamped to 0..1.
    if (lerp == -1.0f) return;
    lerp = std::clamp(lerp + kCounterSpeed * dt, 0.0f, 1.0f);
    // The growing factor applies to the distance still left, so the number starts slowly and
    // gathers speed. From 100 to 200 with 0.1 s frames, lerp 0.025 gives 102.5, then 0.05 adds
    // 4.875 for 107.375. At lerp 1 the whole remainder is added, so the run ends on the target.
    shown = shown + (threshold - shown) * lerp;
    showValue(text, shown);
    if (lerp >= 1.0f) lerp = -1.0f;
}

void TopBar::showValue(engine::Text* text, float value) {
    // Rounds to the nearest whole number, so 107.6 in mid-run shows as 108.
    if (text != nullptr) text->SetText(cobrill::NumberFormatter::format(static_cast<std::int64_t>(std::nearbyint(value))));
}

void TopBar::mainPanelOpen() {
    if (_background.get() != nullptr) _background->SetActive(true);
    setShown(_backTransform.get(), false);
    setShown(_settingsTransform.get(), true);
}

void TopBar::mainPanelClose() {
    setShown(_backTransform.get(), true);
    setShown(_settingsTransform.get(), false);
}

void TopBar::applyLocale() {
    if (auto* back = textAt(*this, "BackButton/Label")) back->SetText(cobrill::LocaleManager::getString("button_back", true));
    if (auto* settings = textAt(*this, "SettingsButton/Label"))
        settings->SetText(cobrill::LocaleManager::getString("button_settings", true));
    if (_currentPanel.get() != nullptr) setTitle(cobrill::LocaleManager::getString("settings_label", true));
}

void TopBar::backButtonClick() {
    if (!_inputInvalidator->invalidateEvent()) return;
    if (Panel* current = _currentPanel.get()) {
        closePanel(*current);
    } else if (_mainPanel.get() != nullptr) {
        _mainPanel->open();
    }
    SoundPlayer::instance()->play("ButtonClick");
}

void TopBar::closePanel(Panel& current) {
    current.close();
    if (ShareData::gameMode == GameMode::None && _mainPanel.get() != nullptr) _mainPanel->open();
}

void TopBar::beadsButtonClick() {
    if (!_inputInvalidator->invalidateEvent()) return;
    // The current panel and an open game-mode panel are closed before the bank opens. If the bank
    // itself is current, it is closed and then opened again.
    if (Panel* current = _currentPanel.get()) current->close();
    if (_mainPanel.get() != nullptr && _mainPanel->isOpened()) _mainPanel->close();
    if (Panel* bank = menu()->beadsBankPanel()) bank->open();
    SoundPlayer::instance()->play("ButtonClick");
    AnalyticsDecorator::instance().topBarBeadsClick();
}

void TopBar::coinsButtonClick() {
    if (!_inputInvalidator->invalidateEvent()) return;
    // Keep this order in step with beadsButtonClick(): close first, then open.
    if (Panel* current = _currentPanel.get()) current->close();
    if (_mainPanel.get() != nullptr && _mainPanel->isOpened()) _mainPanel->close();
    if (Panel* bank = menu()->coinsBankPanel()) bank->open();
    SoundPlayer::instance()->play("ButtonClick");
    AnalyticsDecorator::instance().topBarCoinsClick();
}

void TopBar::settingsButtonClick() {
    if (!_inputInvalidator->invalidateEvent()) return;
    if (_mainPanel.get() != nullptr) _mainPanel->close();
    if (Panel* settings = menu()->settingsPanel()) settings->open();
    SoundPlayer::instance()->play("ButtonClick");
}

// The child paths repeat those looked up in Awake(), setTitle() and applyLocale(); a path renamed
// there has to be renamed here as well.
ENGINE_REGISTER_COMPONENT(TopBar) {
    type.field("_mainPanel", &TopBar::_mainPanel)
        .field("_background", &TopBar::_background)
        .child("BackButton")
        .child("BackButton/Label", "Text")
        .child("SettingsButton")
        .child("SettingsButton/Label", "Text")
        .child("BeadsButton/Text", "Text")
        .child("CoinsButton/Text", "Text")
        .child("CarName", "Text");
}

}  // namespace velmora
