#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

/// Makes a button or other element blink through its child "Active" to draw the eye. Runs on unscaled time,
/// so it blinks through a tutorial freeze.
class ElementAccentuator : public engine::Component {
    ENGINE_COMPONENT(ElementAccentuator)
public:
    static constexpr float kCycleEnd = 10.0f;
    static constexpr float kSpeed = 3.5f;

    /// Unscaled seconds before the first cycle; -1 = never (scene value).
    float delay = 0.0f;
    int count = 0;
    /// Phase of the running cycle, 0..10.
    float _x = 0.0f;
    float _delay = 0.0f;
    bool _isLooped = true;
    engine::Ref<engine::Transform> _activeStateTransform;
    engine::Ref<engine::Image> _activeStateImage;

    ElementAccentuator();
    ElementAccentuator(const ElementAccentuator& other);

    /// Starts over: the initial wait, then repeating cycles.
    void play();
    /// No new cycle; the running one ends normally.
    void stop();
    /// As stop, and the overlay turns transparent at once.
    void forceStop();
    /// One cycle after the initial wait, or at once when isRepeat.
    void accent(bool isRepeat);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void registerMethods();
    void setAlpha(float alpha);
};
