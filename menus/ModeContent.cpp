/*
 * Answers both mode buttons with the click sound and a log line that names the handler; neither
 * click changes the page.
 */
#include "menus/ModeContent.h"

#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"

namespace velmora {

ModeContent::ModeContent() {
    // The registered names are plain strings, so renaming a handler does not rename them.
    RegisterMethod<ModeContent>("localButtonClick", &ModeContent::localButtonClick);
    RegisterMethod<ModeContent>("onlineButtonClick", &ModeContent::onlineButtonClick);
}

void ModeContent::localButtonClick() {
    SoundPlayer::instance()->play("ButtonClick");
    engine::Log::Info("localButtonClick()");
}

void ModeContent::onlineButtonClick() {
    SoundPlayer::instance()->play("ButtonClick");
    engine::Log::Info("onlineButtonClick()");
}

ENGINE_REGISTER_COMPONENT(ModeContent) {}

}  // namespace velmora
