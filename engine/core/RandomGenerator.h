#pragma once
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Small seedable generator (PCG32). The same seed gives the same sequence on every machine: ranges are mapped
/// by hand and sphere points come from integer rejection, so nothing depends on the standard library's
/// distributions or on floating-point contraction.
class RandomGenerator {
public:
    /// Everything needed to resume a sequence exactly.
    struct State {
        uint64_t state = 0;
        uint64_t inc = 0;
        bool operator==(const State&) const = default;
    };

    explicit RandomGenerator(uint32_t seed = 0) { Seed(seed); }

    void Seed(uint32_t seed);
    State state() const { return {state_, inc_}; }
    void SetState(const State& s) { state_ = s.state; inc_ = s.inc | 1u; }

    uint32_t NextUInt();
    /// Uniform in [0, bound); bound 0 gives 0.
    uint32_t NextBelow(uint32_t bound);
    /// In [0, 1], both ends included.
    float value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f); }
    /// In [min, max], both ends included (either order).
    float Range(float min, float max);
    /// In [min, max): the upper end is never drawn; min == max gives min; max < min gives (max, min].
    int Range(int min, int max);

    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Vector2 insideUnitCircle();
    /// Uniformly distributed rotation.
    Quaternion rotation();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

}  // namespace engine
