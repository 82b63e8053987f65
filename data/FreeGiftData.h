#pragma once

namespace velmora {

/// One daily bonus level.
struct FreeGiftData {
    FreeGiftData() = default;
    FreeGiftData(int delaySec_, int amount_, int dispersion_) : delaySec(delaySec_), amount(amount_), dispersion(dispersion_) {}
    int delaySec = 0;
    int amount = 0;
    int dispersion = 0;
};

}  // namespace velmora
