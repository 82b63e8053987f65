#pragma once
#include <string>

#include "menus/Panel.h"

namespace velmora {

class BankItemRenderer;

/// Base of the beads and coins banks.
class BankPanel : public Panel {
    ENGINE_COMPONENT(BankPanel)
public:
    /// The value of one coin in beads: a bead amount divided by it is its worth in coins.
    static constexpr float ExchangeRate = 0.1f;

    void open() override;
    virtual void onPurchaseComplete(bool success, const std::string& identifier, int amount);
    virtual void itemClick(BankItemRenderer* item);
};

}  // namespace velmora
