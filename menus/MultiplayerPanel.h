#pragma once
#include "engine/core/Ref.h"
#include "menus/Content.h"
#include "menus/Panel.h"

namespace velmora {

/// The multiplayer screen, a stand for a feature to come: a login page, a lobby and a mode page.
class MultiplayerPanel : public Panel {
    ENGINE_COMPONENT(MultiplayerPanel)
public:
    void Start() override;
    void open() override;
    void close() override;

    void onLobbyClose();
    void onLoginClose();

    engine::Ref<Content> _lobbyObject;
    engine::Ref<Content> _loginObject;
    engine::Ref<Content> _modeObject;
};

}  // namespace velmora
