#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

/// A light; the renderer uses the first enabled directional one, shining along its object's forward axis.
class Light : public Component {
    ENGINE_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 1.0f;
    float shadowBias = 0.05f;
    /// Objects on these layers are lit (every layer by default).
    int cullingMask = -1;

    Light() = default;
    /// A clone registers itself when enabled, like any new light.
    Light(const Light& other)
        : Component(other), type(other.type), color(other.color), intensity(other.intensity), shadows(other.shadows),
          shadowStrength(other.shadowStrength), shadowBias(other.shadowBias), cullingMask(other.cullingMask) {}
    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The light the renderer uses, or null.
    static Light* main();
    static const std::vector<Light*>& all();

private:
    bool registered_ = false;
};

}  // namespace engine
