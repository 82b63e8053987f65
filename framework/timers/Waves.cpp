/*
 * Displaces a mesh's vertices along y every frame, always starting from the positions saved in
 * Awake, so the offsets never add up over time. Without a MeshFilter, Update does nothing.
 */
#include "framework/timers/Waves.h"

#include <cmath>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace cobrill {

void Waves::Awake() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr) return;
    _mesh = filter->mesh();
    _baseVertices = _mesh->vertices();
    _vertexCount = static_cast<int>(_baseVertices.size());
}

void Waves::Update() {
    if (!_mesh) return;
    const float t = engine::Time::time();
    std::vector<engine::Vector3> vertices(_baseVertices);
    // The position sum shifts the phase, so neighbouring vertices peak at different times. Each
    // stays within `scale` of its base height.
    for (auto& v : vertices) v.y += std::sin(t * speed + v.x + v.y + v.z) * scale;
    _mesh->SetVertices(std::move(vertices));
    // Must follow SetVertices, because the normals depend on the new positions.
    _mesh->RecalculateNormals();
}

ENGINE_REGISTER_COMPONENT(Waves) {
    type.field("scale", &Waves::scale)
        .field("speed", &Waves::speed)
        .field("noiseStrength", &Waves::noiseStrength)
        .field("noiseWalk", &Waves::noiseWalk);
}

}  // namespace cobrill
