#pragma once
#include <string>

#include "engine/content/Asset.h"
#include "engine/physics/PhysicMaterialCombine.h"

namespace engine {

/// Surface of a collider: friction and bounciness. Shared by pointer; a change or a swap reaches contacts
/// already touching at the next step.
class PhysicMaterial : public Asset {
public:
    static constexpr const char* kAssetType = "PhysicMaterial";
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    float dynamicFriction() const { return dynamicFriction_; }
    float staticFriction() const { return staticFriction_; }
    float bounciness() const { return bounciness_; }
    PhysicMaterialCombine frictionCombine() const { return frictionCombine_; }
    PhysicMaterialCombine bounceCombine() const { return bounceCombine_; }
    void SetDynamicFriction(float v);
    void SetStaticFriction(float v);
    void SetBounciness(float v);
    void SetFrictionCombine(PhysicMaterialCombine c);
    void SetBounceCombine(PhysicMaterialCombine c);

    /// The value two surfaces use where they meet.
    static float Combine(float a, PhysicMaterialCombine ca, float b, PhysicMaterialCombine cb);
    /// Friction and bounciness of a collider with no material.
    static const PhysicMaterial& Default();
    /// Increases on every change of any material (the world refreshes live contacts when it moves).
    static unsigned revision();
    static void Touch();

private:
    std::string name_;
    float dynamicFriction_ = 0.6f;
    float staticFriction_ = 0.6f;
    float bounciness_ = 0.0f;
    PhysicMaterialCombine frictionCombine_ = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine_ = PhysicMaterialCombine::Average;
};

}  // namespace engine
