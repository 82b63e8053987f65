/*
 * Reads the magnitude of the car's `_dirVelFromUpdate` each frame and derives from it both the
 * angle shared by the wheels and the belt's texture offset. Awake has to run first, since it
 * collects the material and the wheels that Update drives.
 */
#include "race/vehicles/TrackController.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "race/vehicles/Car.h"

void TrackController::Awake() {
    trackBackRenderer = GetComponent<engine::Renderer>();
    if (auto* r = trackBackRenderer.get()) _trackBackMaterial = r->material();
    wheelTransforms.clear();
    // Only the direct children present now are turned later.
    for (int i = 0; i < transform()->childCount(); ++i) wheelTransforms.emplace_back(transform()->GetChild(i));
}

void TrackController::Update() {
    const float dt = engine::Time::deltaTime();
    Car* c = car.get();
    if (dt <= 0.0f || c == nullptr) return;
    const float v = c->_dirVelFromUpdate.magnitude();
    _wheelRotation += v * kWheelSpeed * dt;
    const engine::Quaternion rotation = engine::Quaternion::AngleAxis(_wheelRotation, engine::Vector3::left);
    for (auto& wheel : wheelTransforms)
        if (auto* t = wheel.get()) t->SetLocalRotation(rotation);
    // Wrapping keeps the offset from growing: with v 0.1 and dt 0.02 the step is -0.0025, so 0
    // becomes 0.9975.
    _trackBackMaterialOffset = engine::Mathf::Repeat(_trackBackMaterialOffset + v * kBeltSpeed * dt, 1.0f);
    if (_trackBackMaterial) _trackBackMaterial->SetTextureOffset("_MainTex", engine::Vector2(_trackBackMaterialOffset, 0.0f));
}

ENGINE_REGISTER_COMPONENT(TrackController) { type.field("car", &TrackController::car); }
