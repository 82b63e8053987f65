/*
 * Opens and closes garage panels by telling the top bar which panel is current and switching the
 * game object on or off. Update gathers frame time for invalidateEvent, which derived panels can
 * use to drop clicks that follow too closely.
 */
#include "menus/Panel.h"

#include <stdexcept>

#include "data/Level.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "menus/Showroom.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"

namespace velmora {

Panel::Panel() {
    RegisterMethod<Panel>("open", &Panel::open);
    RegisterMethod<Panel>("close", &Panel::close);
}

void Panel::open() {
    if (auto* bar = showroomMenu()->topBar()) bar->setCurrentPanel(this);
    gameObject()->SetActive(true);
}

void Panel::close() {
    if (auto* bar = showroomMenu()->topBar()) bar->setCurrentPanel(nullptr);
    gameObject()->SetActive(false);
}

void Panel::applyLocale() {}

void Panel::Update() {
    // Past the largest float the sum stays put, so a never-used guard keeps passing.
    _eventInvalidateInterval += engine::Time::deltaTime();
}

bool Panel::invalidateEvent() {
    // A refused click does not restart the wait: after a click at 0 s, one at 0.5 s is refused and
    // one at 0.7 s passes.
    if (_eventInvalidateInterval > kInvalidateInterval) {
        _eventInvalidateInterval = 0.0f;
        return true;
    }
    return false;
}

bool Panel::isOpened() const { return gameObject() != nullptr && gameObject()->activeSelf(); }

ShowroomMenu* Panel::showroomMenu() {
    ShowroomMenu* menu = Showroom::current()->showroomMenu();
    if (menu == nullptr) throw std::runtime_error("The garage has no menu frame.");
    return menu;
}

ENGINE_REGISTER_COMPONENT(Panel) {}

}  // namespace velmora
