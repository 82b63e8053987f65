/*
 * Shows a message with a chosen set of buttons and turns a click, which arrives as a button name,
 * into the enum value passed to the OnClose listeners.
 */
#include "menus/AlertPanel.h"

#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace velmora {

AlertPanel::AlertPanel() { RegisterMethod<AlertPanel>("ButtonClick", &AlertPanel::ButtonClick); }

void AlertPanel::open(const std::string& message, int buttons) {
    Panel::open();
    const std::pair<engine::Button*, int> all[] = {
        {_okButton.get(), Ok}, {_cancelButton.get(), Cancel}, {_yesButton.get(), Yes}, {_noButton.get(), No}};
    // Each button is shown when its bit is in the mask: 5 (Ok + Yes) shows those two and hides
    // Cancel and No, while 0 hides all four. Unassigned buttons are skipped.
    for (const auto& [button, bit] : all)
        if (button != nullptr) button->gameObject()->SetActive((buttons & bit) != 0);
    if (_messageText.get() != nullptr) _messageText->SetText(message);
}

void AlertPanel::ButtonClick(const std::string& buttonType) {
    Buttons button;
    if (buttonType == "Ok") button = Ok;
    else if (buttonType == "Cancel") button = Cancel;
    else if (buttonType == "Yes") button = Yes;
    else if (buttonType == "No") button = No;
    else {
        // An unknown name returns early, so the panel stays open and no listener is told.
        engine::Log::Error("AlertPanel: unknown button '" + buttonType + "'.");
        return;
    }
    close(button);
    SoundPlayer::instance()->play("ButtonClick");
}

void AlertPanel::close(Buttons button) {
    // Closing comes first, so a listener that opens this panel again is not undone by a close that
    // follows it.
    close();
    if (OnClose.HasListeners()) OnClose.Invoke(button);
}

ENGINE_REGISTER_COMPONENT(AlertPanel) {
    type.field("_messageText", &AlertPanel::_messageText)
        .field("_okButton", &AlertPanel::_okButton)
        .field("_cancelButton", &AlertPanel::_cancelButton)
        .field("_yesButton", &AlertPanel::_yesButton)
        .field("_noButton", &AlertPanel::_noButton);
}

}  // namespace velmora
