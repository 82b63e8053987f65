/*
 * Holds friction and bounciness settings and works out the value for two surfaces that meet. Each
 * setter limits its input where needed and raises one counter shared by all materials, even if the
 * value stays the same.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<unsigned> g_revision{1};
}

void PhysicMaterial::SetDynamicFriction(float v) { dynamicFriction_ = std::max(0.0f, v); Touch(); }
void PhysicMaterial::SetStaticFriction(float v) { staticFriction_ = std::max(0.0f, v); Touch(); }
void PhysicMaterial::SetBounciness(float v) { bounciness_ = std::clamp(v, 0.0f, 1.0f); Touch(); }
void PhysicMaterial::SetFrictionCombine(PhysicMaterialCombine c) { frictionCombine_ = c; Touch(); }
void PhysicMaterial::SetBounceCombine(PhysicMaterialCombine c) { bounceCombine_ = c; Touch(); }

// The higher enum value decides the rule: 0.6 with Multiply against 0.5 with Average gives 0.6 *
// 0.5 = 0.3.
float PhysicMaterial::Combine(float a, PhysicMaterialCombine ca, float b, PhysicMaterialCombine cb) {
    switch (std::max(ca, cb)) {
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Average: break;
    }
    return (a + b) * 0.5f;
}

const PhysicMaterial& PhysicMaterial::Default() {
    static const PhysicMaterial material("Default");
    return material;
}

// Relaxed order makes the count itself atomic but does not order the material's fields for other
// threads.
unsigned PhysicMaterial::revision() { return g_revision.load(std::memory_order_relaxed); }
void PhysicMaterial::Touch() { g_revision.fetch_add(1, std::memory_order_relaxed); }

}  // namespace engine
