/*
 * Answers the login button with the click sound and a log line; onCloseEvent is not invoked, so
 * the click leaves the page as it is.
 */
#include "menus/LoginContent.h"

#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"

namespace velmora {

LoginContent::LoginContent() { RegisterMethod<LoginContent>("loginButtonClick", &LoginContent::loginButtonClick); }

void LoginContent::loginButtonClick() {
    SoundPlayer::instance()->play("ButtonClick");
    engine::Log::Info("loginButtonClick()");
}

ENGINE_REGISTER_COMPONENT(LoginContent) {}

}  // namespace velmora
