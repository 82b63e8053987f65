#pragma once
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace cobrill {

class ColorUtils {
public:
    /// Hue in degrees, saturation and value in 0..1; alpha 1. Hues outside 0..360 fall in the last sector.
    static engine::Color HSVtoRGB(float h, float s, float v);
    /// h is -1 for black.
    static void RGBtoHSV(float r, float g, float b, float& h, float& s, float& v);
    /// 0xRRGGBB, alpha 255.
    static engine::Color32 hexToColor(int hex);
    static engine::Color normalizeRGB(int r, int g, int b, int a);
};

}  // namespace cobrill
