#pragma once
#include "menus/Panel.h"

namespace velmora {

/// Tells the player that beads are lacking and leads to the beads bank.
class BeadsBankInsufficientFundsPanel : public Panel {
    ENGINE_COMPONENT(BeadsBankInsufficientFundsPanel)
public:
    BeadsBankInsufficientFundsPanel();
    BeadsBankInsufficientFundsPanel(const BeadsBankInsufficientFundsPanel&) = default;

    void open() override;
    void okButtonClick();
};

}  // namespace velmora
