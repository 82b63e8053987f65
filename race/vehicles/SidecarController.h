/*
 * Declares the second rider's references and the two motorcycle steps that the sidecar extends.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "race/vehicles/MotorcycleController.h"

/// A motorcycle with a sidecar and its passenger ("Body/Avatar_2").
class SidecarController : public MotorcycleController {
    ENGINE_COMPONENT(SidecarController)
public:
    // Null when the model has no such child, and the renderer below is then null too.
    engine::Ref<engine::Transform> avatar_2_Transform;
    engine::Ref<engine::Renderer> avatar_2_Renderer;

    void OnEnable() override;
    void updateWheels(const engine::Vector3& direction, const engine::Vector3& acceleration) override;
};
