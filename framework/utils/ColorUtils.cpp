/*
 * Converts colours between HSV, RGB, packed integers and 0..255 channels, with hue in degrees.
 */
#include "framework/utils/ColorUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cobrill {

engine::Color ColorUtils::HSVtoRGB(float h, float s, float v) {
    // Grey has no hue, so `h` is ignored; this also takes the -1 that RGBtoHSV reports for black.
    if (s == 0.0f) return {v, v, v, 1.0f};
    // Hue 90 with full s and v gives 1.5: sector 1, f = 0.5, q = 0.5, so the colour is (0.5, 1,
    // 0).
    const float sector = h / 60.0f;
    const float i = std::floor(sector);
    const float f = sector - i;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // Compared as floats: converting a huge or NaN hue to int is undefined.
    if (i == 0.0f) return {v, t, p, 1.0f};
    if (i == 1.0f) return {q, v, p, 1.0f};
    if (i == 2.0f) return {p, v, t, 1.0f};
    if (i == 3.0f) return {p, q, v, 1.0f};
    if (i == 4.0f) return {t, p, v, 1.0f};
    return {v, p, q, 1.0f};
}

void ColorUtils::RGBtoHSV(float r, float g, float b, float& h, float& s, float& v) {
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    v = max;
    // Black is handled first because `max` is the divisor for saturation.
    if (max == 0.0f) {
        s = 0.0f;
        h = -1.0f;
        return;
    }
    const float delta = max - min;
    s = delta / max;
    if (r == max) {
        h = (g - b) / delta;
    } else if (g == max) {
        h = 2.0f + (b - r) / delta;
    } else {
        h = 4.0f + (r - g) / delta;
    }
    h *= 60.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -30, which becomes 330.
    if (h < 0.0f) h += 360.0f;
}

engine::Color32 ColorUtils::hexToColor(int hex) {
    // 0xFF8000 becomes 255, 128, 0. Bits above the lowest 24 are ignored and the result is opaque.
    return engine::Color32(static_cast<std::uint8_t>((hex >> 16) & 0xFF), static_cast<std::uint8_t>((hex >> 8) & 0xFF),
                           static_cast<std::uint8_t>(hex & 0xFF), 255);
}

engine::Color ColorUtils::normalizeRGB(int r, int g, int b, int a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace cobrill
