/*
 * Binds a motorcycle's parts by child path and poses them while it drives. OnEnable looks up the
 * transforms, collects the materials, hands the wheels to the base class and stores the rest
 * poses. updateWheels lets the base class run first, then leans the body from the wheel direction
 * and spins the wheels.
 */
#include "race/vehicles/MotorcycleController.h"

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
engine::Renderer* rendererOf(engine::Transform* t) { return t != nullptr ? t->GetComponent<engine::Renderer>() : nullptr; }
void addMaterial(std::vector<std::shared_ptr<engine::Material>>& out, engine::Renderer* r) {
    // Its own copy, so a saturation change never reaches the shared material.
    if (r != nullptr)
        if (auto m = r->material()) out.push_back(std::move(m));
}
}  // namespace

void MotorcycleController::OnEnable() {
    VehicleBase::OnEnable();
    bodyTransform = engine::ChildLookup::Find(*this, "Body");
    engine::Transform* body = bodyTransform.get();
    // Without "Body" nothing below is looked up or stored, and updateWheels skips the lean for the
    // same reason.
    if (body == nullptr) return;
    wheelFront = engine::ChildLookup::Find(*this, "Body/WheelFront");
    wheelBackLeft = engine::ChildLookup::Find(*this, "Body/WheelBackLeft");
    wheelBackRight = engine::ChildLookup::Find(*this, "Body/WheelBackRight");
    avatarTransform = engine::ChildLookup::Find(*this, "Body/Avatar");
    forkTransform = engine::ChildLookup::Find(*this, "Body/Fork");
    avatarRenderer = rendererOf(avatarTransform.get());
    bodyRenderer = rendererOf(body);
    forkRenderer = rendererOf(forkTransform.get());
    // OnEnable can run again on the same object, so the list is emptied first to avoid holding
    // materials twice.
    _materials.clear();
    addMaterial(_materials, avatarRenderer.get());
    addMaterial(_materials, bodyRenderer.get());
    addMaterial(_materials, forkRenderer.get());
    // The third wheel is optional, and leaving it out keeps a null entry from the wheel list.
    if (wheelBackRight)
        setWheels({wheelBackLeft.get(), wheelBackRight.get(), wheelFront.get()});
    else
        setWheels({wheelBackLeft.get(), wheelFront.get()});
    if (auto* w = wheelFront.get()) _wheelFrontPosition = w->localPosition();
    if (auto* w = wheelBackLeft.get()) _wheelBackLeftPosition = w->localPosition();
    if (auto* w = wheelBackRight.get()) _wheelBackRightPosition = w->localPosition();
    // The lean is applied on top of this stored rotation rather than the current one, so it does
    // not build up from call to call. A _wheelDirection.x of 0.5 leans the body 7.5 degrees from
    // rest.
    _bodyRotation = body->localRotation();
}

void MotorcycleController::updateWheels(const Vector3& direction, const Vector3& acceleration) {
    VehicleBase::updateWheels(direction, acceleration);
    if (engine::Transform* body = bodyTransform.get())
        body->SetLocalRotation(Quaternion::AngleAxis(_wheelDirection.x * 15.0f, Vector3::back) * _bodyRotation);
    // One absolute rotation is shared by the wheels and replaces whatever local rotation they had.
    const Quaternion spin = Quaternion::AngleAxis(_wheelRotation, Vector3::left);
    for (auto& wheel : _wheels)
        if (engine::Transform* w = wheel.get()) w->SetLocalRotation(spin);
}

ENGINE_REGISTER_COMPONENT(MotorcycleController) {
    type.base<VehicleBase>()
        .child("Body")
        .child("Body/WheelFront")
        .child("Body/WheelBackLeft")
        .optionalChild("Body/WheelBackRight")  // a sidecar's third wheel
        .child("Body/Avatar")
        .child("Body/Fork");
}
