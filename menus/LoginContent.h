#pragma once
#include "menus/Content.h"

namespace velmora {

/// The multiplayer login page; nothing logs in yet.
class LoginContent : public Content {
    ENGINE_COMPONENT(LoginContent)
public:
    LoginContent();
    LoginContent(const LoginContent&) = default;

    void loginButtonClick();
};

}  // namespace velmora
