/*
 * Holds a colour in four bytes and converts it to and from the float Color. Conversion from Color
 * rounds through ToByte, while interpolation works on the bytes directly and truncates.
 */
#pragma once
#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

/// RGBA colour with 8-bit channels. Converts to and from Color implicitly; channels are clamped and rounded.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    constexpr bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color32& o) const { return !(*this == o); }

    static Color32 Lerp(const Color32& x, const Color32& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
        // The subtraction is done in int, so falling channels work. Clamping comes before the cast
        // because an out-of-range float to uint8_t conversion is undefined. Halfway from 0 to 255
        // is 127.5, stored as 127.
        auto mix = [t](uint8_t p, uint8_t q) {
            float v = p + (q - p) * t;
            return static_cast<uint8_t>(v > 0.0f ? (v < 255.0f ? v : 255.0f) : 0.0f);
        };
        return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
    }

    /// NaN gives 0.
    static uint8_t ToByte(float f) {
        if (!(f > 0.0f)) return 0;
        // Testing for 1 first keeps large and infinite values away from the cast.
        return f >= 1.0f ? 255 : static_cast<uint8_t>(Mathf::Round(f * 255.0f));
    }
};

}  // namespace engine
