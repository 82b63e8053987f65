#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}

namespace cobrill {

/// Ripples its object's mesh up and down with a travelling sine wave.
class Waves : public engine::Component {
    ENGINE_COMPONENT(Waves)
public:
    void Awake() override;
    void Update() override;

    float scale = 0.1f;
    float speed = 1;
    /// Not read.
    float noiseStrength = 1;
    /// Not read.
    float noiseWalk = 1;

private:
    std::vector<engine::Vector3> _baseVertices;
    int _vertexCount = 0;
    std::shared_ptr<engine::Mesh> _mesh;
};

}  // namespace cobrill
