/*
 * Computes blend modes on single channel values and lifts them to colours. Vivid light is built
 * from burn and dodge, and hard mix thresholds vivid light, so a change to either base formula
 * reaches both. The colour forms pass the matching channel function to Blend().
 */
#include "framework/pickers/BlendLayers.h"

#include <algorithm>

namespace cobrill {

float BlendLayers::BlendColorDodgef(float base, float blend) {
    // Avoids dividing by zero. Otherwise base 0.3 with blend 0.5 gives 0.3 / 0.5 = 0.6.
    if (blend == 1.0f) return 1.0f;
    return std::min(base / (1.0f - blend), 1.0f);
}

float BlendLayers::BlendColorBurnf(float base, float blend) {
    // Again guards the division. Base 0.8 with blend 0.5 gives 1 - 0.2 / 0.5 = 0.6.
    if (blend == 0.0f) return 0.0f;
    return std::max(1.0f - (1.0f - base) / blend, 0.0f);
}

float BlendLayers::BlendVividLightf(float base, float blend) {
    // Each half of the blend range is stretched to 0..1: 0.25 burns with 0.5 and 0.75 dodges with
    // 0.5. At 0.5 the dodge gets 0 and returns the base unchanged.
    if (blend < 0.5f) return BlendColorBurnf(base, 2.0f * blend);
    return BlendColorDodgef(base, 2.0f * (blend - 0.5f));
}

// Base 0.3 with blend 0.75 has a vivid light of 0.6, so the result is 1.
float BlendLayers::BlendHardMixf(float base, float blend) { return BlendVividLightf(base, blend) < 0.5f ? 0.0f : 1.0f; }

engine::Color BlendLayers::Blend(const engine::Color& baseColor, const engine::Color& blendColor,
                                 ChannelFunction function) {
    return {function(baseColor.r, blendColor.r), function(baseColor.g, blendColor.g),
            function(baseColor.b, blendColor.b), 1.0f};
}

engine::Color BlendLayers::BlendColorDodge(const engine::Color& baseColor, const engine::Color& blendColor) {
    return Blend(baseColor, blendColor, &BlendColorDodgef);
}

engine::Color BlendLayers::BlendColorBurn(const engine::Color& baseColor, const engine::Color& blendColor) {
    return Blend(baseColor, blendColor, &BlendColorBurnf);
}

engine::Color BlendLayers::BlendVividLight(const engine::Color& baseColor, const engine::Color& blendColor) {
    return Blend(baseColor, blendColor, &BlendVividLightf);
}

engine::Color BlendLayers::BlendHardMix(const engine::Color& baseColor, const engine::Color& blendColor) {
    return Blend(baseColor, blendColor, &BlendHardMixf);
}

}  // namespace cobrill
