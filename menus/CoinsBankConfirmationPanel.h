#pragma once
#include <string>

#include "menus/Panel.h"

namespace velmora {

/// Asks before a coin pack is bought with beads.
class CoinsBankConfirmationPanel : public Panel {
    ENGINE_COMPONENT(CoinsBankConfirmationPanel)
public:
    CoinsBankConfirmationPanel();
    CoinsBankConfirmationPanel(const CoinsBankConfirmationPanel&) = default;

    using Panel::open;
    void open(const std::string& identifier, int amount, int price);
    /// Pays; the beads were tested when the tile was tapped.
    void okButtonClick();

    std::string _identifier;
    int _amount = 0;
    int _price = 0;
};

}  // namespace velmora
