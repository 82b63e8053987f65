#pragma once
#include <string>

#include "engine/core/Component.h"

namespace velmora {

/// One pack tile of a bank: what the pack is, what it gives and, for coin packs, its price in beads.
class BankItemRenderer : public engine::Component {
    ENGINE_COMPONENT(BankItemRenderer)
public:
    BankItemRenderer();
    BankItemRenderer(const BankItemRenderer&) = default;

    void Start() override;
    /// Writes the child "Label".
    void setPriceText(const std::string& text);
    /// Bound to the tile's button: hands the tile to the bank it sits in.
    void click();

    /// Bead tiles: the store's product id; coin tiles: the coin pack's name.
    std::string identifier;
    int amount = 0;
    /// Coin tiles: beads; bead tiles: not read.
    int price = 0;
};

}  // namespace velmora
