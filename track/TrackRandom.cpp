/*
 * Maps raw 32-bit draws to the ranges the track needs.
 */
#include "track/TrackRandom.h"

namespace velmora {

int TrackRandom::Pick(int n) {
    if (n <= 0) return 0;
    // Scales by taking the high half of a 64-bit product: for n 6, a draw of 2147483648 gives 3.
    return static_cast<int>((static_cast<uint64_t>(Next()) * static_cast<uint64_t>(n)) >> 32);
}

// A float holds 24 bits exactly, so the largest result stays below 1.
float TrackRandom::Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

engine::Vector3 TrackRandom::InsideUnitSphere() {
    constexpr int32_t kHalf = 1 << 23;
    // The squared radius, 2^23 times 2^23, compared in integers to avoid rounding.
    constexpr int64_t kLimit = int64_t{1} << 46;
    for (;;) {
        const int64_t x = static_cast<int32_t>(Next() >> 8) - kHalf;
        const int64_t y = static_cast<int32_t>(Next() >> 8) - kHalf;
        const int64_t z = static_cast<int32_t>(Next() >> 8) - kHalf;
        if (x * x + y * y + z * z <= kLimit) {
            constexpr float kScale = 1.0f / static_cast<float>(kHalf);
            return {static_cast<float>(x) * kScale, static_cast<float>(y) * kScale, static_cast<float>(z) * kScale};
        }
    }
}

}  // namespace velmora
