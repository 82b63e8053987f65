/*
 * Extends the motorcycle with a second figure and a one-sided lean. Both overrides call the
 * motorcycle's version first, then replace part of its result: the material list and the body
 * rotation.
 */
#include "race/vehicles/SidecarController.h"

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using engine::Vector3;

void SidecarController::OnEnable() {
    MotorcycleController::OnEnable();
    avatar_2_Transform = engine::ChildLookup::Find(*this, "Body/Avatar_2");
    avatar_2_Renderer = avatar_2_Transform ? avatar_2_Transform->GetComponent<engine::Renderer>() : nullptr;
    // The base call filled the list without the second figure, so it is rebuilt from all four
    // renderers.
    _materials.clear();
    for (engine::Renderer* r : {avatarRenderer.get(), avatar_2_Renderer.get(), bodyRenderer.get(), forkRenderer.get()})
        if (r != nullptr)
            if (auto m = r->material()) _materials.push_back(std::move(m));
}

void SidecarController::updateWheels(const Vector3& direction, const Vector3& acceleration) {
    // The wheel spin from this call stays, but its lean is overwritten below: an x of 0.6 gives 9
    // degrees, -0.6 gives 0.
    MotorcycleController::updateWheels(direction, acceleration);
    // The sidecar only leans away from its own side.
    if (engine::Transform* body = bodyTransform.get())
        body->SetLocalRotation(engine::Quaternion::AngleAxis(engine::Mathf::Clamp(_wheelDirection.x, 0.0f, 1.0f) * 15.0f, Vector3::back));
}

ENGINE_REGISTER_COMPONENT(SidecarController) { type.base<MotorcycleController>().child("Body/Avatar_2", "Renderer"); }
