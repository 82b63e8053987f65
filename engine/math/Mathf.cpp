/*
 * Implements the longer scalar helpers: list minimum and maximum, stepping and damped smoothing of
 * values and angles, gradient noise, and power-of-two rounding. The angle versions first turn the
 * target into a signed shortest difference, then reuse the plain ones. The only state kept here is
 * the noise table, built on first use; the spring's velocity belongs to the caller.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

// Ties keep the earlier value. A NaN in first place stays, since every comparison with it is
// false; a later NaN is skipped.
template <typename T, typename Less>
T Pick(std::initializer_list<T> values, Less better) {
    if (values.size() == 0) return T{};
    T r = *values.begin();
    for (T v : values)
        if (better(v, r)) r = v;
    return r;
}

// Permutation built once from a fixed seed, so the noise field is the same on every run and machine.
struct NoiseTable {
    // The 256 entries are stored twice so that sums such as p[xi] + yi + 1, at most 511, need no
    // second mask.
    std::array<uint8_t, 512> p{};
    NoiseTable() {
        std::array<uint8_t, 256> base{};
        for (int i = 0; i < 256; ++i) base[i] = static_cast<uint8_t>(i);
        uint32_t s = 0x9E3779B9u;
        // Swapping each slot with one at or below it keeps every value exactly once. Changing the
        // seed or the shifts changes all noise output.
        for (int i = 255; i > 0; --i) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            int j = static_cast<int>(s % static_cast<uint32_t>(i + 1));
            std::swap(base[i], base[j]);
        }
        for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
    }
};

const NoiseTable& Table() {
    static const NoiseTable table;
    return table;
}

// Runs from 0 to 1 with zero first and second derivatives at both ends, so neighbouring noise
// cells join smoothly.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Eight unit gradient directions: the axes and the diagonals.
float Grad(uint8_t hash, float x, float y) {
    constexpr float d = 0.70710678f;
    switch (hash & 7) {
        case 0: return x;
        case 1: return -x;
        case 2: return y;
        case 3: return -y;
        case 4: return (x + y) * d;
        case 5: return (x - y) * d;
        case 6: return (-x + y) * d;
        default: return (-x - y) * d;
    }
}

}  // namespace

float Mathf::Min(std::initializer_list<float> v) { return Pick(v, [](float a, float b) { return a < b; }); }
float Mathf::Max(std::initializer_list<float> v) { return Pick(v, [](float a, float b) { return a > b; }); }
int Mathf::Min(std::initializer_list<int> v) { return Pick(v, [](int a, int b) { return a < b; }); }
int Mathf::Max(std::initializer_list<int> v) { return Pick(v, [](int a, int b) { return a > b; }); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The result is not wrapped: from 358 towards 10 with a step of 5, delta is 12 and the result
    // is 363.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial fit of exp(-x), good over the range a frame step covers.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float goal = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees limits its speed; target is then moved to match, which
    // is why the real one was saved in goal.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the real goal.
    if ((goal - current > 0.0f) == (out > goal)) {
        out = goal;
        // Without this reset the leftover velocity would carry the next call past the goal.
        velocity = 0.0f;
    }
    return out;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Places the target on the near side of current: from 350 to 10 becomes 350 to 370.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const auto& p = Table().p;
    float fx = std::floor(x), fy = std::floor(y);
    // The mask also maps negative cells into 0..255: -1 becomes 255, so the pattern continues
    // across zero.
    int xi = static_cast<int>(static_cast<int64_t>(fx) & 255);
    int yi = static_cast<int>(static_cast<int64_t>(fy) & 255);
    x -= fx;
    y -= fy;
    float u = Fade(x), v = Fade(y);
    // Hashes the cell's left and right columns; the four corners are then blended along x and y.
    // At whole coordinates the result is 0.5, because the offset to the nearest corner is zero.
    int a = p[xi] + yi, b = p[xi + 1] + yi;
    float n0 = LerpUnclamped(Grad(p[a], x, y), Grad(p[b], x - 1.0f, y), u);
    float n1 = LerpUnclamped(Grad(p[a + 1], x, y - 1.0f), Grad(p[b + 1], x - 1.0f, y - 1.0f), u);
    float n = LerpUnclamped(n0, n1, v);
    // Unit gradients keep |n| below sqrt(1/2).
    return Clamp01(0.5f + n * 0.70710678f);
}

int Mathf::NextPowerOfTwo(int v) {
    if (v <= 1) return 1;
    int p = 1;
    while (p < v && p < (1 << 30)) p <<= 1;
    return p;
}

int Mathf::ClosestPowerOfTwo(int v) {
    if (v <= 0) return 0;
    int next = NextPowerOfTwo(v);
    int prev = next >> 1;
    // For 5 the candidates are 4 and 8, and 1 < 3 picks 4; for 6 both are 2 away, so 8 is
    // returned.
    if (prev > 0 && v - prev < next - v) return prev;
    return next;
}

}  // namespace engine
