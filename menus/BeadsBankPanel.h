#pragma once
#include <string>

#include "menus/BankPanel.h"

namespace velmora {

/// Sells bead packs through the platform store, with the store's localised prices on the tiles.
class BeadsBankPanel : public BankPanel {
    ENGINE_COMPONENT(BeadsBankPanel)
public:
    void open() override;
    void itemClick(BankItemRenderer* item) override;
    void onPurchaseComplete(bool success, const std::string& identifier, int amount) override;

    /// Credits every purchase the store holds that nobody has credited yet (a purchase that finished after
    /// the garage was left, or in an earlier run), then lets the store consume it. Returns the beads added.
    int creditUnclaimed();

private:
    BankItemRenderer* tile(const std::string& identifier) const;
    void credit(const std::string& identifier, int amount);
};

}  // namespace velmora
