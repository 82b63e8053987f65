/*
 * Steps a 64-bit state with multiply-and-add and maps the scrambled 32-bit output to bounded
 * integers, floats, points and rotations. Draws go through NextUInt, so the number and order of
 * calls decide what comes later. NextBelow and the point methods reject unsuitable draws and may
 * use extra words.
 */
#include "engine/core/RandomGenerator.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ull;
// Sphere and circle points are drawn on an integer lattice of this many steps per unit.
constexpr int64_t kLattice = 1 << 20;
// A power of two, so scaling is exact: a lattice coordinate needs at most 21 bits and a float
// holds 24.
constexpr float kLatticeStep = 1.0f / static_cast<float>(kLattice);
// The extra one makes both ends reachable: draws 0 to 2097152 become -1048576 to 1048576.
constexpr auto kLatticeDraws = static_cast<uint32_t>(2 * kLattice + 1);

}  // namespace

void RandomGenerator::Seed(uint32_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period; seed 3 gives 7.
    inc_ = (static_cast<uint64_t>(seed) << 1) | 1u;
    NextUInt();
    state_ += 0x853C49E6748FEA9Bull ^ seed;
    NextUInt();
}

uint32_t RandomGenerator::NextUInt() {
    uint64_t old = state_;
    state_ = old * kMultiplier + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by rot. The mask turns a left shift of 32, undefined when rot is 0, into a
    // shift of 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint32_t RandomGenerator::NextBelow(uint32_t bound) {
    if (bound == 0) return 0;
    // Multiply-shift with rejection of the short first stretch: exact uniformity without a division per draw.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * bound;
    auto low = static_cast<uint32_t>(m);
    if (low < bound) {
        // Equals 2^32 mod bound. For bound 3 it is 1, so only a low half of 0 is redrawn.
        uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

float RandomGenerator::Range(float min, float max) {
    float t = value();
    // Returned directly because min + (max - min) can round to something other than max.
    if (t >= 1.0f) return max;
    float lo = Mathf::Min(min, max), hi = Mathf::Max(min, max);
    return Mathf::Clamp(min + (max - min) * t, lo, hi);
}

int RandomGenerator::Range(int min, int max) {
    if (min == max) return min;
    // Span in 64 bits: max - min can exceed INT_MAX.
    if (min < max) {
        auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(static_cast<int64_t>(min) + NextBelow(span));
    }
    auto span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    // Counts down from min: Range(5, 2) has span 3 and gives 5, 4 or 3.
    return static_cast<int>(static_cast<int64_t>(min) - NextBelow(span));
}

Vector3 RandomGenerator::insideUnitSphere() {
    for (;;) {
        int64_t x = static_cast<int64_t>(NextBelow(kLatticeDraws)) - kLattice;
        int64_t y = static_cast<int64_t>(NextBelow(kLatticeDraws)) - kLattice;
        int64_t z = static_cast<int64_t>(NextBelow(kLatticeDraws)) - kLattice;
        // The integer test has no rounding, and the largest sum, 3 * 2^40, fits easily in 64 bits.
        if (x * x + y * y + z * z <= kLattice * kLattice)
            return {static_cast<float>(x) * kLatticeStep, static_cast<float>(y) * kLatticeStep,
                    static_cast<float>(z) * kLatticeStep};
    }
}

Vector3 RandomGenerator::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        // Points near the centre have poorly resolved directions.
        float sq = p.sqrMagnitude();
        if (sq > 1e-4f) return p / std::sqrt(sq);
    }
}

Vector2 RandomGenerator::insideUnitCircle() {
    for (;;) {
        int64_t x = static_cast<int64_t>(NextBelow(kLatticeDraws)) - kLattice;
        int64_t y = static_cast<int64_t>(NextBelow(kLatticeDraws)) - kLattice;
        if (x * x + y * y <= kLattice * kLattice)
            return {static_cast<float>(x) * kLatticeStep, static_cast<float>(y) * kLatticeStep};
    }
}

Quaternion RandomGenerator::rotation() {
    // Shoemake's method: three uniforms give a uniformly distributed unit quaternion.
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    // The squares of a and b add up to 1, so normalizing only removes rounding error.
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

}  // namespace engine
