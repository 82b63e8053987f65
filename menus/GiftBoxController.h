#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "race/hazards/DestructibleObstacle.h"

namespace velmora {

/// The daily bonus gift box: it shrinks, shakes, swells and bursts into its pieces.
class GiftBoxController : public DestructibleObstacle {
    ENGINE_COMPONENT(GiftBoxController)
public:
    enum class State { Reduction = 0, Vibration = 1, Increase = 2, Explosion = 3 };
    static constexpr float kPause = 0.15f;
    static constexpr float kReductionEnd = 0.15f;
    static constexpr float kVibrationEnd = 0.85f;
    static constexpr float kIncreaseEnd = 1.05f;
    static constexpr float kScaleSpeed = 5.5f;

    void Awake() override;
    void Update() override;
    void explode() override;

    void animate();
    /// Every piece kinematic / dynamic.
    void stateSolid();
    void stateBroken();

    State state() const { return _state; }
    float lerp() const { return _lerp; }
    /// The swell curve ((x - 0.5) * 1.6)^4 + 0.6.
    static float Swell(float x);

    engine::Event<> onCompleteEvent;
    engine::Ref<engine::Transform> contentTransform;
    State _state = State::Reduction;
    engine::Vector3 _localScale{1.0f, 1.0f, 1.0f};
    float _lerp = -1.0f;
};

}  // namespace velmora
