/*
 * Advances `counter` from 0 to 1 as its owner calls update(), passing the value for that progress
 * to the callback. Finishing takes two calls: one delivers the end value, the next dispatches
 * COMPLETE.
 */
#include "framework/timers/TweenLite.h"

#include <stdexcept>
#include <utility>

#include "engine/math/Mathf.h"
#include "framework/events/CustomEvent.h"

namespace cobrill {

TweenLite::TweenLite(TweenValue from, TweenValue to, float duration, TweenCallback callback)
    : time(duration), valueFrom(std::move(from)), valueTo(std::move(to)), tweenCallback(std::move(callback)) {
    // valueAt() picks the kind from `valueFrom` and reads `valueTo` as the same one, which
    // std::get would reject by throwing. Both fields are public, so later changes must keep them
    // matched.
    if (valueFrom.index() != valueTo.index()) throw std::invalid_argument("Tween values must be of one kind.");
}

TweenValue TweenLite::valueAt(float t) const {
    if (const auto* a = std::get_if<engine::Vector3>(&valueFrom)) {
        return engine::Vector3::LerpUnclamped(*a, std::get<engine::Vector3>(valueTo), t);
    }
    if (const auto* a = std::get_if<engine::Quaternion>(&valueFrom)) {
        return engine::Quaternion::Lerp(*a, std::get<engine::Quaternion>(valueTo), t);
    }
    if (const auto* a = std::get_if<float>(&valueFrom)) return *a + (std::get<float>(valueTo) - *a) * t;
    const auto a = static_cast<float>(std::get<int>(valueFrom));
    // Not rounded: from 0 to 5, halfway gives 2.5.
    return a + (static_cast<float>(std::get<int>(valueTo)) - a) * t;
}

void TweenLite::update(float dt) {
    if (_isPlaying && counter < 1.0f) {
        // A duration of 0 or less ends at once instead of dividing into NaN.
        counter = time > 0.0f ? counter + dt / time : 1.0f;
        if (counter >= 1.0f) {
            // The end is passed on directly, not interpolated, so it arrives without rounding
            // error. An int is converted so that the callback sees a float on this step too.
            const TweenValue end = std::holds_alternative<int>(valueTo)
                                       ? TweenValue(static_cast<float>(std::get<int>(valueTo)))
                                       : valueTo;
            if (tweenCallback) tweenCallback(end);
        } else if (tweenCallback) {
            tweenCallback(valueAt(engine::Mathf::Clamp01(counter)));
        }
        return;
    }
    CustomEvent complete(CustomEvent::COMPLETE);
    dispatchEvent(complete);
}

}  // namespace cobrill
