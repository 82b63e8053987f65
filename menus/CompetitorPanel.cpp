/*
 * Registers the invite button's handler by name; a click just plays the button sound.
 */
#include "menus/CompetitorPanel.h"

#include "data/SoundPlayer.h"

namespace velmora {

CompetitorPanel::CompetitorPanel() {
    RegisterMethod<CompetitorPanel>("inviteButtonClick", &CompetitorPanel::inviteButtonClick);
}

void CompetitorPanel::inviteButtonClick() { SoundPlayer::instance()->play("ButtonClick"); }

}  // namespace velmora
