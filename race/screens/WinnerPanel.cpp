/*
 * Makes a share button's click handler callable by name and answers it with a sound; a copied
 * panel registers the handler for itself.
 */
#include "race/screens/WinnerPanel.h"

#include "data/SoundPlayer.h"

WinnerPanel::WinnerPanel() { RegisterMethod<WinnerPanel>("shareButtonClick", &WinnerPanel::shareButtonClick); }

WinnerPanel::WinnerPanel(const WinnerPanel& other) : engine::Component(other) {
    RegisterMethod<WinnerPanel>("shareButtonClick", &WinnerPanel::shareButtonClick);
}

void WinnerPanel::shareButtonClick() { velmora::SoundPlayer::instance()->play("ButtonClick"); }
