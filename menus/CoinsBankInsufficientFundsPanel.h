#pragma once
#include "menus/Panel.h"

namespace velmora {

/// Tells the player that coins are lacking and leads to the coins bank.
class CoinsBankInsufficientFundsPanel : public Panel {
    ENGINE_COMPONENT(CoinsBankInsufficientFundsPanel)
public:
    CoinsBankInsufficientFundsPanel();
    CoinsBankInsufficientFundsPanel(const CoinsBankInsufficientFundsPanel&) = default;

    void open() override;
    void okButtonClick();
};

}  // namespace velmora
