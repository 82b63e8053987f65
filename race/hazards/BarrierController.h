#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/hazards/BarrierSideController.h"

/// A pair of barrier arms that alternate: a coin toss on creation decides which arm waits one interval.
class BarrierController : public engine::Component {
    ENGINE_COMPONENT(BarrierController)
public:
    engine::Ref<BarrierSideController> _leftSide;
    engine::Ref<BarrierSideController> _rightSide;

    void Awake() override;
};
