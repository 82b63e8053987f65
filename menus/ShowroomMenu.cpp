/*
 * Owns the garage's pages and panels: it finds them, sets which are visible at the start, and
 * spreads locale changes and friends' progress to them. Awake fills the references that the other
 * methods use, and they check for null because a child may be missing. Update drives two things,
 * the timer behind the tap guard and the escape key, which closes the current panel or quits. The
 * friends' listener is added in Awake and must be removed in OnDestroy.
 */
#include "menus/ShowroomMenu.h"

#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "menus/GameModePanel.h"
#include "menus/GarageView.h"
#include "menus/Panel.h"
#include "menus/TopBar.h"
#include "menus/TrackListView.h"
#include "menus/TrackView.h"
#include "menus/UpgradePanel.h"
#include "menus/WeightPanel.h"
#include "services/social/FBDataManager.h"

namespace velmora {

namespace {
// Paths are relative to the menu's own transform and appear again in the registration at the end,
// so a renamed object must be changed in both places.
const char* const kTopBar = "Panel/TopBar";
const char* const kTutorialToast = "Panel/TutorialToast";
const char* const kGameMode = "Panel/GameModePanel";
const char* const kNavigationBar = "Panel/ShowRoomPage";
const char* const kTracks = "Panel/CareerPage";
const char* const kQuickRace = "Panel/QuickRacePage";
const char* const kBeadsBank = "Panel/BeadsBankPanel";
const char* const kBeadsGratitude = "Panel/BeadsBankGratitudePanel";
const char* const kBeadsInsufficient = "Panel/BeadsBankInsufficientFundsPanel";
const char* const kCoinsBank = "Panel/CoinsBankPanel";
const char* const kCoinsConfirmation = "Panel/CoinsBankConfirmationPanel";
const char* const kCoinsGratitude = "Panel/CoinsBankGratitudePanel";
const char* const kCoinsInsufficient = "Panel/CoinsBankInsufficientFundsPanel";
const char* const kCharge = "Panel/ChargePanel";
const char* const kMultiplayer = "Panel/MultiplayerPanel";
const char* const kSettings = "Panel/SettingsPanel";
const char* const kShare = "Panel/SharePanel";
}  // namespace

// A true answer spends the guard: the timer restarts at zero, and calls get false until Update has
// added up more than kInvalidateInterval. Call it only when the tap will really be acted on, not
// as a plain query.
bool ShowroomMenu::invalidateEvent() {
    if (_eventInvalidateInterval > kInvalidateInterval) {
        _eventInvalidateInterval = 0.0f;
        return true;
    }
    return false;
}

engine::GameObject* ShowroomMenu::object(const std::string& path) const {
    engine::Transform* t = engine::ChildLookup::Find(*this, path);
    return t != nullptr ? t->gameObject() : nullptr;
}

void ShowroomMenu::setActive(const std::string& path, bool value) const {
    // Found once already when the menu woke, where a missing one was reported.
    if (auto* t = transform()->Find(path)) t->gameObject()->SetActive(value);
}

// Null covers two cases, no object at the path and an object without the component; callers cannot
// tell them apart.
template <class T>
T* ShowroomMenu::find(const std::string& path) const {
    auto* go = object(path);
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

void ShowroomMenu::Awake() {
    // References are taken before the visibility pass below. The bank, charge, multiplayer,
    // settings and share panels are held as plain Panel, so the menu reaches them through that
    // interface alone.
    _topBar = find<TopBar>(kTopBar);
    _tutorialToast = find<TutorialToast>(kTutorialToast);
    _gameMode = find<GameModePanel>(kGameMode);
    _navigationBar = find<GarageView>(kNavigationBar);
    _tracksPanel = find<TrackListView>(kTracks);
    _quickRacePanel = find<QuickRaceView>(kQuickRace);
    _beadsBankPanel = find<Panel>(kBeadsBank);
    _beadsBankGratitudePanel = find<Panel>(kBeadsGratitude);
    _beadsBankInsufficientFundsPanel = find<Panel>(kBeadsInsufficient);
    _coinsBankPanel = find<Panel>(kCoinsBank);
    _coinsBankConfirmationPanel = find<Panel>(kCoinsConfirmation);
    _coinsBankGratitudePanel = find<Panel>(kCoinsGratitude);
    _coinsBankInsufficientFundsPanel = find<Panel>(kCoinsInsufficient);
    _chargePanel = find<Panel>(kCharge);
    _multiplayerPanel = find<Panel>(kMultiplayer);
    _settingsPanel = find<Panel>(kSettings);
    _sharePanel = find<Panel>(kShare);

    // All seven bank panels start hidden, the confirmation included.
    for (const char* path : {kGameMode, kBeadsBank, kBeadsGratitude, kBeadsInsufficient, kCoinsBank,
                             kCoinsConfirmation, kCoinsGratitude, kCoinsInsufficient, kCharge, kMultiplayer,
                             kSettings, kShare, kTutorialToast, kQuickRace, kTracks})
        setActive(path, false);
    // The car page is the one the garage opens on, so it is switched on explicitly, whatever state
    // the scene was saved in.
    setActive(kNavigationBar, true);

    // The manager outlives every scene; the garage listens only while it exists.
    FBDataManager::instance().friendsProgressUpdated.Add(this, &ShowroomMenu::onFriendsProgressUpdated);
    // Remembers that the listener was really added, so OnDestroy does not remove one for a menu
    // that never woke.
    _listensToFriends = true;
}

// Without the removal the manager would keep calling into a destroyed menu after the scene
// changes.
void ShowroomMenu::OnDestroy() {
    if (_listensToFriends)
        FBDataManager::instance().friendsProgressUpdated.Remove(this, &ShowroomMenu::onFriendsProgressUpdated);
}

void ShowroomMenu::onFriendsProgressUpdated() {
    TrackListView* list = _tracksPanel.get();
    if (list == nullptr) return;
    engine::Transform* rows = list->transform()->Find("Scroll View");
    // Rows are refreshed only while the list is visible. The check uses the state in the
    // hierarchy, so a hidden career page counts as hidden even if its scroll view is active
    // itself.
    if (rows == nullptr || !rows->gameObject()->activeInHierarchy()) return;
    for (TrackView* view : list->TrackViews()) view->UpdateSocialState();
}

void ShowroomMenu::Update() {
    // Must stay above the early return: the guard needs the time of each frame, not just those
    // with a key press.
    _eventInvalidateInterval += engine::Time::deltaTime();
    if (!engine::Input::GetKeyDown("escape")) return;
    Panel* current = _topBar.get() != nullptr ? _topBar->currentPanel() : nullptr;
    // A missing top bar looks the same as no open panel, so escape quits in both cases.
    if (current == nullptr) {
        engine::Application::Quit();
        return;
    }
    SoundPlayer::instance()->play("ButtonClick");
    // A panel found above can only have come from the top bar, so the reference needs no second
    // check here.
    _topBar->closePanel(*current);
}

void ShowroomMenu::applyLocale() {
    if (_topBar.get() != nullptr) _topBar->applyLocale();
    // The settings captions are rewritten at once only while that panel is open, which is when the
    // player can see them change.
    if (_settingsPanel.get() != nullptr && _settingsPanel->isOpened()) _settingsPanel->applyLocale();
    if (GarageView* view = _navigationBar.get()) {
        // Each upgrade bar is checked on its own, so one that is missing does not keep the others
        // from being relabelled.
        for (UpgradePanel* bar : {view->accelerationPanel.get(), view->handlingPanel.get(),
                                  view->robustnessPanel.get(), view->speedPanel.get()})
            if (bar != nullptr) bar->applyLocale();
        if (view->weightPanel.get() != nullptr) view->weightPanel->applyLocale();
    }
}

// Declares the child paths with the component type expected at each; the types match those that
// Awake asks for.
ENGINE_REGISTER_COMPONENT(ShowroomMenu) {
    type.child("Panel/TopBar", "TopBar")
        .child("Panel/TutorialToast", "TutorialToast")
        .child("Panel/GameModePanel", "GameModePanel")
        .child("Panel/ShowRoomPage", "GarageView")
        .child("Panel/CareerPage", "TrackListView")
        .child("Panel/QuickRacePage", "QuickRaceView")
        .child("Panel/BeadsBankPanel", "Panel")
        .child("Panel/BeadsBankGratitudePanel", "Panel")
        .child("Panel/BeadsBankInsufficientFundsPanel", "Panel")
        .child("Panel/CoinsBankPanel", "Panel")
        .child("Panel/CoinsBankConfirmationPanel", "Panel")
        .child("Panel/CoinsBankGratitudePanel", "Panel")
        .child("Panel/CoinsBankInsufficientFundsPanel", "Panel")
        .child("Panel/ChargePanel", "Panel")
        .child("Panel/MultiplayerPanel", "Panel")
        .child("Panel/SettingsPanel", "Panel")
        .child("Panel/SharePanel", "Panel");
}

}  // namespace velmora
