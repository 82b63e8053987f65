/*
 * Holds what the input schemes share: the booster button and its badge, finger tracking and
 * heading helpers. OutputControl looks for a press on the button or the space key and passes it to
 * FireAction. Init caches the car's transform, so the car should be set before it; until then
 * CarForward asks the car itself.
 */
#include "race/input/Control.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "race/screens/CameraControl.h"
#include "race/vehicles/Car.h"

namespace velmora {

namespace {
// A null parent and a missing child both give null, so callers need just one check.
engine::GameObject* ChildObject(engine::Transform* parent, const char* path) {
    if (parent == nullptr) return nullptr;
    engine::Transform* t = parent->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}
}  // namespace

// A count of 1 shows the plain bevel, 2 or more shows the badge with the number, and 0 or less
// hides both.
void Control::setCountAction(int value) {
    engine::Transform* button = _action.get();
    engine::GameObject* bevel = ChildObject(button, "Bevel");
    engine::GameObject* badge = ChildObject(button, "BevelBadge");
    if (bevel != nullptr) bevel->SetActive(value == 1);
    if (badge != nullptr) badge->SetActive(value > 1);
    if (value > 1) {
        if (engine::GameObject* text = ChildObject(button, "BevelBadge/Text")) {
            if (auto* label = text->GetComponent<engine::Text>()) label->SetText(std::to_string(value));
        }
    }
}

void Control::Init() {
    if (car) carTransform = car->transform();
}

engine::Vector3 Control::OutputControl() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        _touchPosition = touch.position;
        // Testing for the Began phase makes a press fire once; a finger held on the button does
        // not repeat it.
        if (touch.phase == engine::TouchPhase::Began && Contains(_action.get(), touch.position)) FireAction();
    }
    if (engine::Input::GetKeyDown("space")) FireAction();
    return engine::Vector3::zero;
}

void Control::ShowControls(bool val) {
    if (RootTransform) RootTransform->SetActive(val);
}

engine::Vector3 Control::Turn(const engine::Vector3& v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // A quarter turn takes (0, y, 1) to (1, y, 0); y passes through unchanged because it carries
    // the throttle, not a direction.
    return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

float Control::CameraYaw() {
    if (cameraYaw) return cameraYaw();
    CameraControl* camera = CameraControl::instance();
    return camera != nullptr ? camera->angles.y : 0.0f;
}

engine::Vector3 Control::CarForward() const {
    if (carTransform) return carTransform->forward();
    if (car) return car->transform()->forward();
    return engine::Vector3::forward;
}

bool Control::Contains(const engine::RectTransform* rect, const engine::Vector2& point) {
    return rect != nullptr && rect->ContainsWorldPoint(point);
}

const engine::Touch* Control::FindFinger(int fingerId) {
    for (const engine::Touch& t : engine::Input::touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Control::FollowFinger(int& fingerId, const engine::RectTransform* zone) {
    // A lost finger is dropped and the search below runs in the same call, so another finger in
    // the zone can take over at once.
    if (fingerId != -1) {
        const engine::Touch* finger = FindFinger(fingerId);
        if (engine::Input::touchCount() == 0 || finger == nullptr || finger->phase == engine::TouchPhase::Ended ||
            finger->phase == engine::TouchPhase::Canceled)
            fingerId = -1;
    }
    // A held finger is kept even after it slides out of the zone, which matters only when a finger
    // is picked.
    if (fingerId != -1) return;
    for (const engine::Touch& t : engine::Input::touches()) {
        // A lifted finger is still listed with its end phase; without this test the finger just
        // released would be taken again.
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
        if (Contains(zone, t.position)) {
            fingerId = t.fingerId;
            return;
        }
    }
}

void Control::FireAction() {
    // The callback runs even when no booster can be used, and before the car and canUseAction are
    // read, so changes it makes to them count for this press.
    if (onAction) onAction();
    if (car && car->actionBooster() != nullptr && canUseAction) car->ActivateActionBooster();
}

}  // namespace velmora
