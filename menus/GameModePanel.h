#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "menus/Panel.h"
#include "menus/ToolTip.h"

namespace velmora {

/// The choice between career and quick race; the top bar's main panel, never its current one. Quick race is
/// refused until the first race has been finished.
class GameModePanel : public Panel {
    ENGINE_COMPONENT(GameModePanel)
public:
    static constexpr float kChangeDelay = 0.25f;
    static constexpr float kToolTipTime = 5.0f;
    static constexpr float kLockedEffect = 0.95f;

    GameModePanel();
    GameModePanel(const GameModePanel&) = default;

    /// Raised once a mode is chosen, before the panel closes.
    engine::Event<> ChangeGameMode;

    void open() override;
    void close() override;
    /// Bound in the scene with "Career" or "QuickRace".
    void itemClick(const std::string& mode);

    engine::Ref<engine::Image> _quickRaceImage;
    engine::Ref<ToolTip> _toolTip;

private:
    engine::Routine changeRoutine();
};

}  // namespace velmora
