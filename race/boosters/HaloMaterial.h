#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
}

/// Tints a halo: the "_TintColor" of its children's materials, or of its own when it has no children.
class HaloMaterial : public engine::Component {
    ENGINE_COMPONENT(HaloMaterial)
public:
    std::vector<std::shared_ptr<engine::Material>> _materials;

    /// The first material's tint; clear when there is none.
    engine::Color color() const;
    void setColor(const engine::Color& value);

    void Awake() override;
};
