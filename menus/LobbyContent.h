#pragma once
#include "engine/core/Ref.h"
#include "framework/utils/InputInvalidator.h"
#include "menus/Content.h"

namespace velmora {

/// The multiplayer lobby; its buttons pass the page's own click guard.
class LobbyContent : public Content {
    ENGINE_COMPONENT(LobbyContent)
public:
    LobbyContent();
    LobbyContent(const LobbyContent&) = default;

    void Awake() override;
    void Update() override;

    void quickGameButtonClick();
    void inviteButtonClick();
    void inboxButtonClick();
    /// Back to the login page.
    void signOutButtonClick();

private:
    bool accept(const char* log);

    engine::Ref<cobrill::InputInvalidator> _inputInvalidator;
};

}  // namespace velmora
