#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/Panel.h"

namespace velmora {

/// A message with up to four buttons; tells its listeners which one closed it.
class AlertPanel : public Panel {
    ENGINE_COMPONENT(AlertPanel)
public:
    enum Buttons { Ok = 1, Cancel = 2, Yes = 4, No = 8 };

    AlertPanel();
    AlertPanel(const AlertPanel&) = default;

    engine::Event<Buttons> OnClose;

    using Panel::open;
    using Panel::close;
    void open(const std::string& message, int buttons);
    /// Bound in the scene with the button's name: "Ok", "Cancel", "Yes" or "No".
    void ButtonClick(const std::string& buttonType);
    void close(Buttons button);

    engine::Ref<engine::Text> _messageText;
    engine::Ref<engine::Button> _okButton;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<engine::Button> _yesButton;
    engine::Ref<engine::Button> _noButton;
};

}  // namespace velmora
