#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace velmora {

/// The animated two-line title: "Line_1" slides in from the left, "Line_2" from the right.
class TitlePanel : public engine::Component {
    ENGINE_COMPONENT(TitlePanel)
public:
    static constexpr float kSlideDistance = 1350.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Activates the panel and slides the lines in after `delay` seconds.
    void open(float delay);
    void close();
    bool isOpened() const;

    engine::Ref<engine::Transform> firstLineTransform;
    engine::Ref<engine::Transform> secondLineTransform;

    float lerpPosition() const { return _lerpPosition; }
    float lerpDirection() const { return _lerpDirection; }
    float delay() const { return _delay; }

private:
    void placeLines();

    engine::Vector3 _fromFirstLinePosition, _destFirstLinePosition;
    engine::Vector3 _fromSecondLinePosition, _destSecondLinePosition;
    float _lerpPosition = 0.0f;
    float _lerpDirection = 1.0f;
    float _lerpMovementDirection = 0.0f;
    float _lerpMovementIncrement = 0.0f;
    float _lerpMovement = 0.0f;
    float _delay = 0.0f;
};

}  // namespace velmora
