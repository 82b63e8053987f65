/*
 * Sends its four buttons through accept, so a click that the input guard refuses causes no sound,
 * log line or event. Only signing out does more: it invokes onCloseEvent, which MultiplayerPanel
 * answers by showing the login page again.
 */
#include "menus/LobbyContent.h"

#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"

namespace velmora {

LobbyContent::LobbyContent() {
    RegisterMethod<LobbyContent>("quickGameButtonClick", &LobbyContent::quickGameButtonClick);
    RegisterMethod<LobbyContent>("inviteButtonClick", &LobbyContent::inviteButtonClick);
    RegisterMethod<LobbyContent>("inboxButtonClick", &LobbyContent::inboxButtonClick);
    RegisterMethod<LobbyContent>("signOutButtonClick", &LobbyContent::signOutButtonClick);
}

void LobbyContent::Awake() { _inputInvalidator = GetComponent<cobrill::InputInvalidator>(); }

void LobbyContent::Update() {
    // Runs each frame while the page updates, and only if the guard component exists.
    if (auto* guard = _inputInvalidator.get()) guard->invalidateInputAction();
}

bool LobbyContent::accept(const char* log) {
    auto* guard = _inputInvalidator.get();
    // Without a guard component every click is accepted.
    if (guard != nullptr && !guard->invalidateEvent()) return false;
    SoundPlayer::instance()->play("ButtonClick");
    engine::Log::Info(log);
    return true;
}

void LobbyContent::quickGameButtonClick() { accept("quickGameButtonClick()"); }
void LobbyContent::inviteButtonClick() { accept("inviteButtonClick()"); }
void LobbyContent::inboxButtonClick() { accept("inboxButtonClick()"); }

void LobbyContent::signOutButtonClick() {
    if (accept("signOutButtonClick()")) onCloseEvent.Invoke();
}

ENGINE_REGISTER_COMPONENT(LobbyContent) {}

}  // namespace velmora
