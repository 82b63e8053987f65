/*
 * Plays the click sound for a share button; both constructors register shareButtonClick by name,
 * so a copied panel answers to it too.
 */
#include "race/screens/WinnerPanel.h"

#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"

WinnerPanel::WinnerPanel() { RegisterMethod<WinnerPanel>("shareButtonClick", &WinnerPanel::shareButtonClick); }

WinnerPanel::WinnerPanel(const WinnerPanel& other) : engine::Component(other) {
    RegisterMethod<WinnerPanel>("shareButtonClick", &WinnerPanel::shareButtonClick);
}

void WinnerPanel::shareButtonClick() { velmora::SoundPlayer::instance()->play("ButtonClick"); }

ENGINE_REGISTER_COMPONENT(WinnerPanel) {}
