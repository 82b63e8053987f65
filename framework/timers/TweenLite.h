#pragma once
#include <functional>
#include <variant>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/events/EventDispatcher.h"

namespace cobrill {

/// The kinds of value a tween runs between. An int tween reports float values.
using TweenValue = std::variant<engine::Vector3, engine::Quaternion, float, int>;
/// Receives the tween's current value on each step.
using TweenCallback = std::function<void(const TweenValue&)>;

/// Runs a value from one end to the other over a duration, stepped by its owner. Once stopped or finished,
/// every further step reports "complete".
class TweenLite : public EventDispatcher {
public:
    /// Throws std::invalid_argument when the two ends are of different kinds.
    TweenLite(TweenValue valueFrom, TweenValue valueTo, float time, TweenCallback tweenCallback);

    void play() { _isPlaying = true; }
    void stop() { _isPlaying = false; }
    bool isPlaying() const { return _isPlaying; }

    void update(float dt);

    float counter = 0;
    float time;
    TweenValue valueFrom;
    TweenValue valueTo;
    TweenCallback tweenCallback;

private:
    TweenValue valueAt(float t) const;

    bool _isPlaying = true;
};

}  // namespace cobrill
