/*
 * Collects the halo's materials in Awake() and applies one tint to them all, so callers need not
 * know how many renderers the halo has. color() reads the first material back, as setColor() keeps
 * them equal.
 */
#include "race/boosters/HaloMaterial.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

engine::Color HaloMaterial::color() const {
    return _materials.empty() || !_materials.front() ? engine::Color(0, 0, 0, 0) : _materials.front()->GetColor("_TintColor");
}

void HaloMaterial::setColor(const engine::Color& value) {
    for (auto& m : _materials)
        if (m) m->SetColor("_TintColor", value);
}

void HaloMaterial::Awake() {
    // A repeated Awake() must not list materials twice.
    _materials.clear();
    engine::Transform* t = transform();
    // Per-renderer copies, so one halo does not tint every object sharing its material.
    if (t->childCount() > 0) {
        // Direct children only; those without a renderer are skipped.
        for (int i = 0; i < t->childCount(); ++i) {
            if (auto* r = t->GetChild(i)->GetComponent<engine::Renderer>()) _materials.push_back(r->material());
        }
    } else if (auto* r = GetComponent<engine::Renderer>()) {
        _materials.push_back(r->material());
    }
}

ENGINE_REGISTER_COMPONENT(HaloMaterial) {}
