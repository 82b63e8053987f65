#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "menus/Panel.h"

namespace velmora {

/// The daily alert scene's reset panel: its OK erases the player's progress. Nothing opens it yet.
class DailyAlertPanel : public Panel {
    ENGINE_COMPONENT(DailyAlertPanel)
public:
    DailyAlertPanel();
    DailyAlertPanel(const DailyAlertPanel&) = default;

    /// Shown only with its texts.
    void open() override {}
    void open(const std::string& title, const std::string& message);
    /// The scene has no top bar: only the panel's own object is hidden.
    void close() override;
    void okButtonClick();

    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _message;
};

}  // namespace velmora
