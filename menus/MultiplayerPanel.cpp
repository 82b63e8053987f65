/*
 * Switches between the login page and the lobby, each of which asks for the change through its
 * onCloseEvent. Start sets the first page and subscribes to both events; open and close handle the
 * panel as a whole and leave the pages as they are.
 */
#include "menus/MultiplayerPanel.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/debug/Stats.h"
#include "framework/locale/LocaleManager.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"

namespace velmora {

namespace {
void show(Content* page, bool value) {
    if (page != nullptr) page->gameObject()->SetActive(value);
}
}  // namespace

void MultiplayerPanel::Start() {
    show(_lobbyObject.get(), false);
    // The mode page is hidden here and neither close handler brings it back.
    show(_modeObject.get(), false);
    show(_loginObject.get(), true);
    if (Content* lobby = _lobbyObject.get()) lobby->onCloseEvent.Add(this, &MultiplayerPanel::onLobbyClose);
    if (Content* login = _loginObject.get()) login->onCloseEvent.Add(this, &MultiplayerPanel::onLoginClose);
}

void MultiplayerPanel::open() {
    // The base call comes first, so this panel is already the bar's current one when the title is
    // set.
    Panel::open();
    if (TopBar* bar = showroomMenu()->topBar())
        bar->setTitle(cobrill::LocaleManager::getString("multiplayer_label", true));
    engine::Log::Info("Multiplayer test");
    Stats::setDEBUG(true);
}

void MultiplayerPanel::close() { Panel::close(); }

void MultiplayerPanel::onLobbyClose() {
    show(_loginObject.get(), true);
    show(_lobbyObject.get(), false);
}

void MultiplayerPanel::onLoginClose() {
    show(_loginObject.get(), false);
    show(_lobbyObject.get(), true);
}

ENGINE_REGISTER_COMPONENT(MultiplayerPanel) {
    type.field("_lobbyObject", &MultiplayerPanel::_lobbyObject)
        .field("_loginObject", &MultiplayerPanel::_loginObject)
        .field("_modeObject", &MultiplayerPanel::_modeObject);
}

}  // namespace velmora
