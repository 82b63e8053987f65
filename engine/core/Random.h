#pragma once
#include <cstdint>

#include "engine/core/RandomGenerator.h"

namespace engine {

/// The game's global random numbers: one generator, seeded from entropy on first use. Main thread only.
/// Code that must repeat from a seed regardless of other draws (the track generator) owns a RandomGenerator.
class Random {
public:
    static void InitState(uint32_t seed) { Generator().Seed(seed); }
    static RandomGenerator::State state() { return Generator().state(); }
    static void SetState(const RandomGenerator::State& s) { Generator().SetState(s); }

    /// In [0, 1], both ends included.
    static float value() { return Generator().value(); }
    /// In [min, max], both ends included.
    static float Range(float min, float max) { return Generator().Range(min, max); }
    /// In [min, max): the upper end is never drawn; min == max gives min; max < min gives (max, min].
    static int Range(int min, int max) { return Generator().Range(min, max); }
    static Vector3 insideUnitSphere() { return Generator().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return Generator().onUnitSphere(); }
    static Vector2 insideUnitCircle() { return Generator().insideUnitCircle(); }
    static Quaternion rotation() { return Generator().rotation(); }

    static RandomGenerator& Generator();
};

}  // namespace engine
