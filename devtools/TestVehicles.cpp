/*
 * Runs a timed sequence of hits and repairs on one cube-built vehicle. Awake switches off the
 * driving components, Start sets a repeating call going, and each call of hitInvoker uses the two
 * progress counters to choose between hitting, repairing and stopping.
 */
#include "devtools/TestVehicles.h"

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "framework/pickers/GizmoLines.h"
#include "race/ai/AI.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/DestructibleVehicle.h"

namespace velmora {

TestVehicles::TestVehicles() {
    // The timer calls name their method by string, so the names here must match those given to
    // InvokeRepeating and CancelInvoke.
    RegisterMethod<TestVehicles>("hitInvoker", &TestVehicles::hitInvoker);
    RegisterMethod<TestVehicles>("restoreInvoke", &TestVehicles::restoreInvoke);
}

void TestVehicles::Awake() {
    engine::Transform* vehicles = engine::ChildLookup::Find(*this, "Vehicles");
    if (vehicles == nullptr) return;
    for (AI* ai : vehicles->gameObject()->GetComponentsInChildren<AI>(true)) ai->SetEnabled(false);
    for (Car* car : vehicles->gameObject()->GetComponentsInChildren<Car>(true)) car->SetEnabled(false);
}

void TestVehicles::Start() { InvokeRepeating("hitInvoker", kFirstHitDelay, kHitInterval); }

void TestVehicles::hitInvoker() {
    // With the default start of 0.25, hits happen at 0.25, 0.5 and so on up to 2.0; the ninth call
    // sees 2.25 and turns to repairs. Quarters are exact in binary floating point, so the boundary
    // step is not lost to rounding. The counters advance even when no vehicle is set, so the
    // sequence still ends.
    if (_destructionProgress <= 2.0f) {
        if (auto* body = vehicle.get()) body->hit(_hitPosition, engine::Vector3(0, 1, 0) * 10.0f, kCubesPerStep);
        _destructionProgress += 0.25f;
    } else if (_restorationProgress <= 1.0f) {
        if (auto* body = vehicle.get()) body->restore(kCubesPerStep);
        _restorationProgress += 0.25f;
    } else {
        // Reached on the thirteenth call with the default counters, after eight hits and four
        // repairs.
        CancelInvoke("hitInvoker");
    }
}

void TestVehicles::restoreInvoke() {
    if (auto* body = vehicle_3.get()) body->restore(5);
    if (auto* body = vehicle_2.get()) body->restore(10);
    if (auto* body = vehicle.get()) body->restore(15);
}

void TestVehicles::OnDrawGizmos() const { cobrill::GizmoLines::DrawWireSphere(_hitPosition, 0.5f, engine::Color::red); }

ENGINE_REGISTER_COMPONENT(TestVehicles) {
    type.field("vehicle", &TestVehicles::vehicle)
        .field("vehicle_2", &TestVehicles::vehicle_2)
        .field("vehicle_3", &TestVehicles::vehicle_3)
        .field("_hitPosition", &TestVehicles::_hitPosition)
        .field("_destructionProgress", &TestVehicles::_destructionProgress)
        .field("_restorationProgress", &TestVehicles::_restorationProgress)
        .child("Vehicles");
}

}  // namespace velmora
