#pragma once
#include "engine/math/Color.h"

namespace cobrill {

/// Per-channel blend modes of two values in 0..1; the colour forms blend red, green and blue and give alpha 1.
class BlendLayers {
public:
    using ChannelFunction = float (*)(float base, float blend);

    static float BlendColorDodgef(float base, float blend);
    static float BlendColorBurnf(float base, float blend);
    static float BlendVividLightf(float base, float blend);
    static float BlendHardMixf(float base, float blend);

    static engine::Color Blend(const engine::Color& baseColor, const engine::Color& blendColor, ChannelFunction function);
    static engine::Color BlendColorDodge(const engine::Color& baseColor, const engine::Color& blendColor);
    static engine::Color BlendColorBurn(const engine::Color& baseColor, const engine::Color& blendColor);
    static engine::Color BlendVividLight(const engine::Color& baseColor, const engine::Color& blendColor);
    static engine::Color BlendHardMix(const engine::Color& baseColor, const engine::Color& blendColor);
};

}  // namespace cobrill
