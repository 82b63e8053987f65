/*
 * Turns three button clicks into one answer event. The buttons' handlers are registered by name,
 * and each passes its ActionType to answer, which closes the panel, tells the onCloseEvent
 * listeners and plays the click sound. Calling close() directly only switches the object off and
 * raises no event.
 */
#include "race/screens/ConfirmationPanel.h"

#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"

const char* ConfirmationPanel::ActionTypeName(ActionType type) {
    switch (type) {
        case ActionType::Yes: return "Yes";
        case ActionType::No: return "No";
        case ActionType::Cancel: return "Cancel";
    }
    // Reached only by a value outside the enum.
    return "Cancel";
}

ConfirmationPanel::ConfirmationPanel() { registerMethods(); }

// Registers the handlers for the copy itself, since only the base part is copied.
ConfirmationPanel::ConfirmationPanel(const ConfirmationPanel& other) : engine::Component(other) { registerMethods(); }

void ConfirmationPanel::registerMethods() {
    RegisterMethod<ConfirmationPanel>("yesButtonClick", &ConfirmationPanel::yesButtonClick);
    RegisterMethod<ConfirmationPanel>("noButtonClick", &ConfirmationPanel::noButtonClick);
    RegisterMethod<ConfirmationPanel>("cancelButtonClick", &ConfirmationPanel::cancelButtonClick);
}

void ConfirmationPanel::close() { gameObject()->SetActive(false); }

void ConfirmationPanel::open() { gameObject()->SetActive(true); }

bool ConfirmationPanel::isOpened() const { return gameObject()->activeSelf(); }

void ConfirmationPanel::yesButtonClick() { answer(ActionType::Yes); }
void ConfirmationPanel::noButtonClick() { answer(ActionType::No); }
void ConfirmationPanel::cancelButtonClick() { answer(ActionType::Cancel); }

void ConfirmationPanel::answer(ActionType type) {
    // Closed before the event, so a listener, or code it calls such as PausePanel::isDialogOpen(),
    // already sees the panel closed.
    close();
    onCloseEvent(type);
    velmora::SoundPlayer::instance()->play("ButtonClick");
}

ENGINE_REGISTER_COMPONENT(ConfirmationPanel) {}
