#pragma once
#include <cstdint>
#include <random>

#include "engine/math/Vector3.h"

namespace velmora {

/// The track generator's own random source. std::mt19937's output is fixed by the standard and every range
/// below is mapped by hand, so one seed gives one track on every platform and compiler.
class TrackRandom {
public:
    explicit TrackRandom(uint32_t seed = 1) : engine_(seed) {}

    void Seed(uint32_t seed) { engine_.seed(seed); }
    uint32_t Next() { return static_cast<uint32_t>(engine_()); }
    /// Uniform in [0, n); n <= 0 gives 0 without drawing.
    int Pick(int n);
    /// Uniform in [0, 1).
    float Value();
    /// Uniform inside the unit sphere, by integer rejection.
    engine::Vector3 InsideUnitSphere();

private:
    std::mt19937 engine_;
};

}  // namespace velmora
