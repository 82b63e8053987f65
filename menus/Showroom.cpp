/*
 * Runs the garage scene from entry to the turning stand. Awake credits winnings and remembers the
 * amount, Start shows the balance without it, and the end of the screen fade brings the counter up
 * to the full balance. Counters, locale and panel state are reached through the menu, which is
 * looked up on first use. Each frame Update turns pointer movement into a smoothed velocity, the
 * velocity into an angle, and the angle into the rotation of the stand.
 */
#include "menus/Showroom.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/GameSaver.h"
#include "data/Player.h"
#include "data/Save.h"
#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "framework/events/CustomEvent.h"
#include "framework/events/Function.h"
#include "framework/overlay/ScreenOverlay.h"
#include "menus/Garage.h"
#include "menus/GarageView.h"
#include "menus/ShowroomMenu.h"
#include "menus/ShowroomTutorial.h"
#include "menus/TopBar.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/gameservices/SocialDecorator.h"
#include "services/social/FBAppEvents.h"
#include "services/social/FBLogin.h"
#include "services/store/StoreKitDecorator.h"

namespace velmora {

// The swipe area is the whole screen, measured once at construction; it does not follow a later
// change of screen size by itself.
Showroom::Showroom()
    : scrollRect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())) {
    RegisterMethod<Showroom>("chargeBatteryInvoker", &Showroom::chargeBatteryInvoker);
}

Showroom* Showroom::current() {
    auto* showroom = dynamic_cast<Showroom*>(Level::instance());
    if (showroom == nullptr) throw std::runtime_error("The scene controller is not a Showroom.");
    return showroom;
}

// Two cases end in null: no level instance, which throws and is caught here, and a level of
// another type, for which the cast gives null.
Showroom* Showroom::live() {
    try {
        return dynamic_cast<Showroom*>(Level::instance());
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

// Looked up on first use and again whenever the reference is empty, so callers need not wait for
// Awake. The result can still be null when the child is missing.
ShowroomMenu* Showroom::showroomMenu() {
    if (_showroomMenu.get() == nullptr) {
        _showroomMenu = engine::ChildLookup::Get<ShowroomMenu>(*this, "GarageMenu");
    }
    return _showroomMenu.get();
}

ShowroomTutorial* Showroom::tutorial() {
    if (_tutorial.get() == nullptr) _tutorial = GetComponent<ShowroomTutorial>();
    return _tutorial.get();
}

// Without a menu or top bar the value is dropped, not queued; the saved balance is not touched
// here.
void Showroom::setBeads(int value) {
    if (ShowroomMenu* menu = showroomMenu(); menu != nullptr && menu->topBar() != nullptr) menu->topBar()->setBeads(value);
}

void Showroom::setCoins(int value) {
    if (ShowroomMenu* menu = showroomMenu(); menu != nullptr && menu->topBar() != nullptr) menu->topBar()->setCoins(value);
}

void Showroom::applySettings() {
    Level::applySettings();
    if (environment.get() != nullptr) environment->applySettings();
    if (ShowroomMenu* menu = showroomMenu()) menu->applyLocale();
}

void Showroom::chargeBatteryInvoker() {
    Level::chargeBatteryInvoker();
    if (ShareData::gameMode == GameMode::None) return;
    ShowroomMenu* menu = showroomMenu();
    // An open panel keeps the car from being selected again underneath it.
    if (menu == nullptr || menu->topBar() == nullptr || menu->topBar()->currentPanel() != nullptr) return;
    // Passes the slot that is already current, so the view handles its selection anew without a
    // change of car.
    if (GarageView* view = menu->navigationBar(); view != nullptr && view->garage.get() != nullptr)
        view->OnSelectCar(view->garage->garageSlot);
}

void Showroom::Awake() {
    Level::Awake();
    auto save = GameSaver::GameSave();
    // A save with no car sends the player to the wheel scene. The call does not return from Awake,
    // so the winnings below are still credited on this path.
    if (save != nullptr && save->car.empty()) engine::SceneManager::LoadScene("SpinWheel");
    SettingData& d = SettingManager::data();
    if (d.winning > 0) {
        AnalyticsDecorator::instance().sourceCoins(d.winning, "Gameplay");
        // Credited and cleared in one step, so no settings write in between can pay twice; the amount is
        // kept only for the counter's count-up after the fade.
        _creditedWinning = Player::CreditWinning();
    }
    // The social network starts once per process; later garages only report the app as active again.
    if (FBLogin::isInitialized()) FBAppEvents::LaunchEvent();
    else FBLogin::init(nullptr);
    if (engine::Transform* stand = engine::ChildLookup::Find(*this, "CarPlatform")) _standTransform = stand;
}

void Showroom::Start() {
    Level::Start();
    const SettingData& d = SettingManager::data();
    engine::Log::Info("SettingManager.data.coins = " + std::to_string(d.coins()) +
                      ", SettingManager.data.winning = " + std::to_string(_creditedWinning));
    // The store outlives this scene, so it is initialised only if an earlier visit has not done
    // so.
    if (!StoreKitDecorator::instance().isInitialized()) StoreKitDecorator::instance().initialize();
    // A sign-in remembered from an earlier session still needs this run's stored bests and achievement
    // progress, or lower scores and first steps would be reported over them.
    if (d.gameSessionCount == 0 &&
        (!SocialDecorator::instance().isAuthenticated() || !SocialDecorator::instance().hasSignedInThisRun()))
        SocialDecorator::instance().authenticate(nullptr, false);
    setBeads(d.beads());
    // The balance already includes the winnings, so they are taken off for display only. With 1200
    // coins of which 200 were just credited, the counter starts at 1000 and goes to 1200 after the
    // fade.
    setCoins(d.coins() - _creditedWinning);
    try {
        cobrill::ScreenOverlay::instance()->addEventListener(cobrill::CustomEvent::COMPLETE,
                                                             cobrill::Function(this, &Showroom::onScreenFadeComplete));
    } catch (const std::exception& e) {
        // Without an overlay nothing waits: the coins count up at once.
        engine::Log::Error(e.what());
        cobrill::CustomEvent now(cobrill::CustomEvent::COMPLETE);
        onScreenFadeComplete(now);
    }
}

// Also called directly from Start when there is no overlay; removing the listener then throws as
// well, and the empty catch lets the count-up go on.
void Showroom::onScreenFadeComplete(cobrill::CustomEvent&) {
    try {
        cobrill::ScreenOverlay::instance()->removeEventListener(cobrill::CustomEvent::COMPLETE,
                                                                cobrill::Function(this, &Showroom::onScreenFadeComplete));
    } catch (const std::exception&) {
    }
    if (_creditedWinning > 0) {
        // Cleared first, so a second completion event finds nothing pending and leaves the counter
        // alone.
        _creditedWinning = 0;
        setCoins(SettingManager::data().coins());
    }
}

// Writes the position only when it returns true. On mobile a finger that has ended or been
// cancelled counts as released, although it may still be in the touch list; elsewhere the left
// mouse button must be down.
bool Showroom::readPointer(engine::Vector2& position) const {
    if (engine::Application::isMobilePlatform()) {
        if (engine::Input::touchCount() < 1) return false;
        const engine::Touch touch = engine::Input::GetTouch(0);
        const bool held = touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved ||
                          touch.phase == engine::TouchPhase::Stationary;
        if (!held || !scrollRect.Contains(touch.position)) return false;
        position = touch.position;
        return true;
    }
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const engine::Vector2 p{mouse.x, mouse.y};
    if (!engine::Input::GetMouseButton(0) || !scrollRect.Contains(p)) return false;
    position = p;
    return true;
}

void Showroom::Update() {
    ShowroomMenu* menu = showroomMenu();
    const bool panelOpen = menu != nullptr && menu->topBar() != nullptr && menu->topBar()->currentPanel() != nullptr;
    // Only reading the pointer stops while a panel is open; the code after this block still runs,
    // so a turn already under way glides to rest.
    if (!panelOpen) {
        engine::Vector2 p;
        if (readPointer(p)) {
            // (0, 0) marks "no previous position": the first frame of a touch only records where it is.
            if (_lastPosition.x != 0.0f || _lastPosition.y != 0.0f)
                _mouseVelocity = engine::Vector2::Lerp(_mouseVelocity, p - _lastPosition,
                                                       engine::Time::deltaTime() * kSwipeSmoothing);
            _lastPosition = p;
        } else {
            // Forgetting the position on release keeps the next touch from being measured against
            // the place where the last one ended, which would fling the stand.
            _lastPosition = engine::Vector2{0.0f, 0.0f};
        }
    }
    const float smooth = engine::Time::smoothDeltaTime();
    const float target = _scroll + kSwipeToDegrees * _mouseVelocity.x;
    // With velocity 20 and a frame of 0.02 s, the target is 7 degrees ahead and the factor 0.3, so
    // the angle moves from 155 to 157.1. From 1/15 s upwards the clamp holds the factor at 1, and
    // a slow frame lands on the target instead of passing it.
    _scroll = _scroll + (target - _scroll) * std::clamp(smooth * kSwipeSmoothing, 0.0f, 1.0f);
    // Friction scaled by frame time: at 0.02 s the factor is 0.988, so a velocity of 20 falls to
    // 19.76.
    _mouseVelocity = _mouseVelocity * (1.0f - kDecay * smooth);
    if (_standTransform.get() != nullptr)
        _standTransform->SetLocalRotation(engine::Quaternion::AngleAxis(_scroll, engine::Vector3(0.0f, -1.0f, 0.0f)));
}

ENGINE_REGISTER_COMPONENT(Showroom) { type.base<Level>().child("GarageMenu", "ShowroomMenu").child("CarPlatform"); }

}  // namespace velmora
