/*
 * Turns the car stand a little each frame and opens the feedback panel when the scene starts.
 * Objects are hidden in Awake and brought up in Start, and the panels reach this scene's menu
 * through menuOfScene.
 */
#include "menus/DailyAlert.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "menus/DailyAlertMenu.h"
#include "menus/ExcitementPanel.h"

namespace velmora {

DailyAlertMenu* DailyAlert::menuOfScene() {
    // A std::runtime_error raised here counts as "not this scene" and also gives null.
    try {
        if (auto* alert = dynamic_cast<DailyAlert*>(Level::instance())) return alert->menu();
    } catch (const std::runtime_error&) {
    }
    return nullptr;
}

void DailyAlert::Awake() {
    Level::Awake();
    if (engine::GameObject* go = _vehicles.get()) go->SetActive(false);
    if (engine::GameObject* go = _wrench.get()) go->SetActive(false);
}

void DailyAlert::Start() {
    Level::Start();
    // Opened in Start because DailyAlertMenu::Awake hides this panel, which could undo an earlier
    // open.
    if (DailyAlertMenu* m = _menu.get())
        if (ExcitementPanel* panel = m->excitementPanel()) panel->open();
    if (engine::GameObject* go = _vehicles.get()) go->SetActive(true);
}

void DailyAlert::Update() {
    const float t = std::min(engine::Time::smoothDeltaTime() * kSmoothing, 1.0f);
    // This adds kStep * t degrees: a smoothed frame of 1/60 s gives t = 0.25 and 0.125 degrees.
    // The cap on t keeps a long frame at 0.5.
    _scroll = engine::Mathf::Lerp(_scroll, _scroll + kStep, t);
    if (engine::Transform* stand = _standTransform.get())
        stand->SetLocalRotation(engine::Quaternion::AngleAxis(_scroll, engine::Vector3(0.0f, -1.0f, 0.0f)));
}

ENGINE_REGISTER_COMPONENT(DailyAlert) {
    type.base<Level>()
        .field("_menu", &DailyAlert::_menu)
        .field("_standTransform", &DailyAlert::_standTransform)
        .field("_vehicles", &DailyAlert::_vehicles)
        .field("_wrench", &DailyAlert::_wrench);
}

}  // namespace velmora
