/*
 * Plays the player's car by writing key and touch states into engine::Input once a frame.
 * BeginFrame first ends the taps of the frame before, then finds the race and either answers a
 * lesson on screen, lets go of the controls or drives. Driving turns a wanted heading, from the
 * car's AI or from a booster pad ahead, into a steering side or a point on the wheel, and passes
 * it on as held keys or a resting finger. _held, _tapped and _fingerZone remember what is down, so
 * that it can be let go later.
 */
#include "race/flow/Autopilot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "race/ai/AI.h"
#include "race/boosters/BoosterActionController.h"
#include "race/boosters/SpeedUpAction.h"
#include "race/flow/LevelRace.h"
#include "race/flow/Racer.h"
#include "race/input/KeyboardControl.h"
#include "race/input/RuderControl.h"
#include "race/input/TouchControl.h"
#include "race/screens/TutorialToast.h"
#include "race/vehicles/Car.h"

using engine::Vector2;
using engine::Vector3;

namespace velmora {

namespace {
/// Below this speed in world units a second the car counts as standing.
constexpr float kStillSpeed = 1.0f;
/// How far ahead the yaw rate is taken into account, so the controls let go before the nose swings past.
constexpr float kYawLead = 0.15f;
/// Where on the wheel the finger rests, as a share of the wheel's half width.
constexpr float kWheelGrip = 0.6f;

Vector2 Centre(const engine::RectTransform& rect) {
    const engine::Rect r = rect.worldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
}  // namespace

// The scenes are searched only while the cached reference is empty, so a new race is picked up
// once the old level is gone.
LevelRace* Autopilot::Level() {
    if (LevelRace* level = _level.get()) return level;
    for (engine::Scene* scene : engine::SceneManager::loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (auto* level = root->GetComponentInChildren<LevelRace>(false)) {
                _level = level;
                return level;
            }
    return nullptr;
}

void Autopilot::BeginFrame() {
    // Last frame's taps are released before this frame can make new ones; the other way round a
    // key would go down and up within one frame.
    for (const std::string& key : _tapped) engine::Input::SetKey(key, false);
    _tapped.clear();
    if (_tapping) {
        engine::Input::SetTouch(kTapFinger, _tapAt, engine::TouchPhase::Ended);
        _tapping = false;
    }

    LevelRace* level = Level();
    Car* car = level != nullptr ? level->playerCar.get() : nullptr;
    if (car == nullptr || !level->raceManager) {
        ReleaseAll();
    } else if (!AnswerLesson(*level, engine::Time::unscaledDeltaTime())) {
        const std::shared_ptr<Racer>& racer = car->racer;
        // After the finish the car's own driver has it; before the start the controls would do nothing.
        if (!level->raceManager->isRacing || racer == nullptr || racer->finished) {
            ReleaseAll();
        } else if (engine::Time::deltaTime() > 0.0f) {
            // With deltaTime at zero neither branch runs, so held keys and the steering finger
            // stay as they are until time moves again.
            Drive(*level, *car, engine::Time::deltaTime());
        }
    }
    // Published last, so that the touches set anywhere above belong to this frame.
    engine::Input::PublishTouches();
}

// Counts in unscaled time, so a lesson is answered even while game time stands still. The count
// starts over after an answer: a toast that stays up gets another one after a further
// kReadSeconds.
bool Autopilot::AnswerLesson(LevelRace& level, float unscaledDt) {
    TutorialToast* toast = TutorialToast::race();
    if (toast == nullptr || !toast->isVisible()) {
        _lessonShown = 0.0f;
        return false;
    }
    ReleaseAll();
    _lessonShown += unscaledDt;
    if (_lessonShown < kReadSeconds) return true;
    const engine::Button* close = toast->_closeButton.get();
    // An active close button means the lesson can be closed with Escape; without one it is the
    // booster that has to be fired.
    if (close != nullptr && close->gameObject()->activeSelf()) {
        Tap("escape");
    } else if (const Control* scheme = level.controlController ? level.controlController->controls() : nullptr) {
        // The booster lesson waits for the booster button.
        FireBooster(*scheme);
    }
    _lessonShown = 0.0f;
    return true;
}

void Autopilot::Drive(LevelRace& level, Car& car, float dt) {
    const ControlController* controls = level.controlController.get();
    const Control* scheme = controls != nullptr ? controls->controls() : nullptr;
    if (scheme == nullptr) return;
    AI* ai = car.GetAI();
    engine::Transform* t = car.transform();
    const engine::Rigidbody* body = car.GetComponent<engine::Rigidbody>();
    const Vector3 velocity = body != nullptr ? body->velocity() : Vector3::zero;
    const float yawRate = body != nullptr ? body->angularVelocity().y : 0.0f;

    Vector3 forward = t->forward();
    forward.y = 0.0f;
    Vector3 wanted = ai != nullptr ? ai->_wantedDirMoveVector : Vector3::zero;
    // With empty hands a pad ahead replaces the AI's heading; the height is then dropped, so only
    // the direction on the ground counts.
    if (car.actionBooster() == nullptr) {
        if (const BoosterActionController* pad = PadAhead(level, *t))
            wanted = pad->transform()->position() - t->position();
    }
    wanted.y = 0.0f;
    const bool hasHeading = wanted.sqrMagnitude() > 1e-6f;
    float error = hasHeading ? Vector3::SignedAngle(forward, wanted, Vector3::up) : 0.0f;
    // The turn already under way is taken off the error. At 10 degrees off and 1 rad/s towards the
    // heading, 57.3 * 0.15 = 8.6 degrees go, and the 1.4 left lie inside the dead band of 2, so
    // the key is let go early.
    error -= yawRate * engine::Mathf::Rad2Deg * kYawLead;
    const int side = error > kSteerDeadBand ? 1 : error < -kSteerDeadBand ? -1 : 0;

    if (dynamic_cast<const KeyboardControl*>(scheme) != nullptr) {
        // A car that stands still against something backs out, as a player would.
        if (_reverseLeft > 0.0f) {
            // Standing still is not counted while backing out, so one reverse runs its full time
            // before the next can be earned.
            _reverseLeft -= dt;
        } else if (velocity.magnitude() < kStillSpeed && !car.isDestroyed) {
            _stillTime += dt;
            if (_stillTime >= kStuckSeconds) {
                _reverseLeft = kReverseSeconds;
                _stillTime = 0.0f;
            }
        } else {
            // Moving again or being destroyed clears the count; only an unbroken second of
            // standing starts a reverse.
            _stillTime = 0.0f;
        }
        Hold("s", _reverseLeft > 0.0f);
        Hold("d", side > 0);
        Hold("a", side < 0);
    } else if (const auto* touch = dynamic_cast<const TouchControl*>(scheme)) {
        // Side 0 gives a null zone, which lifts the finger and lets the car run straight.
        const engine::RectTransform* zone = side > 0 ? touch->_right.get() : side < 0 ? touch->_left.get() : nullptr;
        HoldFinger(zone, zone != nullptr ? Centre(*zone) : Vector2());
    } else if (const auto* wheel = dynamic_cast<const RuderControl*>(scheme); wheel != nullptr && wheel->_rudder) {
        // The finger sits on the wheel in the wanted heading as the screen shows it.
        const Vector3 onScreen =
            engine::Quaternion::AngleAxis(-Control::CameraYaw(), Vector3::up) * (hasHeading ? wanted : forward);
        const Vector3 dir = onScreen.normalized();
        // Undoing the camera's yaw makes world x and z the screen's x and y. A wheel 200 wide puts
        // the finger 200 * 0.5 * 0.6 = 60 from its centre.
        const float grip = wheel->_rudder->rect().width * 0.5f * kWheelGrip;
        HoldFinger(wheel->_rudder.get(), wheel->WheelCentre() + Vector2(dir.x, dir.z) * grip);
    }

    if (car.actionBooster() != nullptr && scheme->canUseAction && !car.actionBooster()->isActivated()) {
        _boosterReady += dt;
        const bool speedUp = dynamic_cast<const SpeedUpAction*>(car.actionBooster()) != nullptr;
        // A speed-up waits for the AI to find a good moment, but no longer than kSpeedUpWait, so
        // it is also used when that moment never comes or there is no AI.
        const bool now = speedUp ? (ai != nullptr && ai->CanUseNitro()) || _boosterReady >= kSpeedUpWait
                                 : _boosterReady >= kBoosterDelay;
        if (now) {
            FireBooster(*scheme);
            // Starting over makes a booster with charges left wait again before its next shot.
            _boosterReady = 0.0f;
        }
    } else {
        _boosterReady = 0.0f;
    }
}

const BoosterActionController* Autopilot::PadAhead(LevelRace& level, const engine::Transform& car) {
    // The pads are gathered once for each level, inactive ones included, because whether a pad is
    // active and charged is checked on every call below.
    if (_padsOf.get() != &level) {
        _pads.clear();
        for (engine::Scene* scene : engine::SceneManager::loadedScenes())
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (BoosterActionController* pad : root->GetComponentsInChildren<BoosterActionController>(true))
                    _pads.emplace_back(pad);
        _padsOf = &level;
    }
    Vector3 forward = car.forward();
    forward.y = 0.0f;
    forward = forward.normalized();
    // The forward vector turned a quarter to the right on the ground: (0, 0, 1) gives (1, 0, 0).
    const Vector3 right(forward.z, 0.0f, -forward.x);
    const BoosterActionController* nearest = nullptr;
    // Starting at kPadReach makes one comparison do for both reach and nearest: pads 12 and 8
    // ahead are taken in turn and 8 wins, while one at 20 is never taken.
    float nearestAhead = kPadReach;
    for (const auto& ref : _pads) {
        const BoosterActionController* pad = ref.get();
        if (pad == nullptr || !pad->gameObject()->activeInHierarchy() || !pad->isCharged()) continue;
        Vector3 to = pad->transform()->position() - car.position();
        to.y = 0.0f;
        const float ahead = Vector3::Dot(to, forward);
        // A pad about to pass under the car is left to its own course; turning for it then only swerves.
        if (ahead < 1.0f || ahead >= nearestAhead || std::fabs(Vector3::Dot(to, right)) > kPadSide) continue;
        nearest = pad;
        nearestAhead = ahead;
    }
    return nearest;
}

// The keyboard scheme, and a touch scheme without a booster button, fall back to the space key.
void Autopilot::FireBooster(const Control& scheme) {
    if (dynamic_cast<const KeyboardControl*>(&scheme) == nullptr && scheme._action) {
        TapFinger(Centre(*scheme._action));
    } else {
        Tap("space");
    }
}

// Only changes reach the input, so a key held over many frames is pressed once and released once.
void Autopilot::Hold(const std::string& key, bool down) {
    const bool held = _held.count(key) > 0;
    if (down == held) return;
    engine::Input::SetKey(key, down);
    if (down) _held.insert(key);
    else _held.erase(key);
}

void Autopilot::Tap(const std::string& key) {
    engine::Input::SetKey(key, true);
    _tapped.insert(key);
}

// Changing from the left zone to the right takes two calls: the first lifts the finger, the second
// sets it down as a new touch. _fingerZone is only compared, never dereferenced.
void Autopilot::HoldFinger(const engine::RectTransform* zone, const Vector2& point) {
    if (_fingerZone != nullptr && zone != _fingerZone) {
        engine::Input::SetTouch(kSteeringFinger, _fingerAt, engine::TouchPhase::Ended);
        _fingerZone = nullptr;
        return;  // the finger comes down again next frame, once this one has lifted
    }
    if (zone == nullptr) return;
    engine::Input::SetTouch(kSteeringFinger, point, _fingerZone == nullptr ? engine::TouchPhase::Began
                                                                            : engine::TouchPhase::Moved);
    _fingerZone = zone;
    _fingerAt = point;
}

// Uses a finger of its own, so the steering finger can stay down; the next BeginFrame lifts it.
void Autopilot::TapFinger(const Vector2& point) {
    engine::Input::SetTouch(kTapFinger, point, engine::TouchPhase::Began);
    _tapping = true;
    _tapAt = point;
}

// Lets go of steering only. Taps are left to the next BeginFrame, which is why AnswerLesson can
// call this first and tap afterwards.
void Autopilot::ReleaseAll() {
    for (const std::string& key : _held) engine::Input::SetKey(key, false);
    _held.clear();
    if (_fingerZone != nullptr) {
        engine::Input::SetTouch(kSteeringFinger, _fingerAt, engine::TouchPhase::Ended);
        _fingerZone = nullptr;
    }
    _stillTime = 0.0f;
    _reverseLeft = 0.0f;
}

}  // namespace velmora
