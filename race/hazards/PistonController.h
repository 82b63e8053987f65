#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Keyframe.h"
#include "engine/math/Vector3.h"
#include "engine/math/WrapMode.h"
#include "race/hazards/PistonBushController.h"

#include "engine/physics/Rigidbody.h"

/// A kinematic ram that the authored curve drives between its closed and open offsets, with its two sleeves.
class PistonController : public engine::Component {
    ENGINE_COMPONENT(PistonController)
public:
    /// The curve is read at the scene clock times this.
    static constexpr float kTimeScale = 0.85f;

    engine::Ref<PistonBushController> _bush_1;
    engine::Ref<PistonBushController> _bush_2;
    engine::Ref<engine::Rigidbody> _piston;
    /// Offsets from the controller, in world axes.
    engine::Vector3 _openPosition;
    engine::Vector3 _closedPosition;
    /// Progress over time; the scene clock is unbounded, so authored curves loop.
    engine::AnimationCurve _curve;
    /// How content gives the curve: its keys and wrap mode, made into `_curve` on creation.
    std::vector<engine::Keyframe> _curveKeys;
    engine::WrapMode _curveWrapMode = engine::WrapMode::Loop;

    void Awake() override;
    void Update() override;
};
