#pragma once
#include "menus/Panel.h"

namespace velmora {

/// A yes-or-no question with the text "reminder_text"; either answer closes it.
class ReminderPanel : public Panel {
    ENGINE_COMPONENT(ReminderPanel)
public:
    ReminderPanel();
    ReminderPanel(const ReminderPanel&) = default;

    void open() override;
    void applyLocale() override;
    void yesButtonClick();
    void noButtonClick();
};

}  // namespace velmora
