#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "menus/GameModePanel.h"

namespace velmora {

/// Shows the chosen mode's picture and name.
class GameModeCard : public engine::Component {
    ENGINE_COMPONENT(GameModeCard)
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void changeGameMode();
    void setGameMode(const std::string& mode);

    engine::Ref<GameModePanel> _gameModePanel;
    /// Each named after a game mode.
    std::vector<engine::Ref<engine::GameObject>> _modes;
    engine::Ref<engine::Text> _text;

private:
    engine::Ref<GameModePanel> _subscribed;
};

}  // namespace velmora
