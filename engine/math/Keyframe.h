#pragma once

namespace engine {

/// One key of an AnimationCurve: tangents are slopes (value per unit of time) on each side of the key.
/// An infinite tangent makes the segment a step that holds the earlier key's value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float inT = 0.0f, float outT = 0.0f)
        : time(t), value(v), inTangent(inT), outTangent(outT) {}
};

}  // namespace engine
