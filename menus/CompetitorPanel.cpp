/*
 * Registers the invite click under its name; the click plays the button sound and does nothing
 * more.
 */
#include "menus/CompetitorPanel.h"

#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"

namespace velmora {

CompetitorPanel::CompetitorPanel() {
    RegisterMethod<CompetitorPanel>("inviteButtonClick", &CompetitorPanel::inviteButtonClick);
}

void CompetitorPanel::inviteButtonClick() { SoundPlayer::instance()->play("ButtonClick"); }

ENGINE_REGISTER_COMPONENT(CompetitorPanel) {}

}  // namespace velmora
