/*
 * Reads a wrapped curve at the scaled scene clock and turns the value into a ram position and the
 * extension of two sleeves. Awake has to load the authored keys before Update evaluates the curve.
 */
#include "race/hazards/PistonController.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

void PistonController::Awake() {
    if (_curveKeys.empty()) return;
    _curve.SetKeys(_curveKeys);
    _curve.preWrapMode = _curveWrapMode;
    _curve.postWrapMode = _curveWrapMode;
}

void PistonController::Update() {
    // Ten seconds into the level the curve is read at 8.5.
    const float a = _curve.Evaluate(engine::Time::timeSinceLevelLoad() * kTimeScale);
    if (engine::Rigidbody* piston = _piston.get())
        // The offsets are the piston's own: a piston turned to face the road strokes across it.
        piston->MovePosition(
            transform()->TransformPoint(Vector3::Lerp(_closedPosition, _openPosition, engine::Mathf::Clamp01(a))));
    // The sleeves get the raw value because progress() clamps it itself; the ram's Lerp is clamped
    // above, so a curve value of 1.2 stops it at _openPosition.
    if (PistonBushController* b = _bush_1.get()) b->progress(a);
    if (PistonBushController* b = _bush_2.get()) b->progress(a);
}

ENGINE_REGISTER_COMPONENT(PistonController) {
    type.field("_bush_1", &PistonController::_bush_1)
        .field("_bush_2", &PistonController::_bush_2)
        .field("_piston", &PistonController::_piston)
        .field("_openPosition", &PistonController::_openPosition)
        .field("_closedPosition", &PistonController::_closedPosition)
        .field("_curve", &PistonController::_curveKeys)
        .field("_curveWrapMode", &PistonController::_curveWrapMode);
}
