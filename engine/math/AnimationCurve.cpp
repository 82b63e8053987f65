/*
 * Stores keys in strictly increasing time order and evaluates the curve between them. Construction
 * and bulk replacement go through SetKeys, which sorts and removes duplicates; AddKey and MoveKey
 * keep that order one key at a time. Evaluate relies on it: it wraps the time into the key range,
 * finds the surrounding pair by binary search and blends them with Hermite.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool Earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// With keys (0, 0) and (1, 1) and flat tangents, t = 0.25 gives s = 0.25 and h01 = 0.15625, which
// is the result.
float Hermite(const Keyframe& k0, const Keyframe& k1, float t) {
    float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k0.value;
    // This must come before the polynomial: at s = 0 the tangent's weight is 0, and 0 times
    // infinity is NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    float s = (t - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit time, so they scale with the gap between the keys.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// Loop with start 1 and span 2 takes t = 6 to 1 + Repeat(5, 2) = 2. Other modes leave t out of
// range, which Evaluate then answers with the end key's value.
float Wrap(WrapMode mode, float t, float start, float span) {
    switch (mode) {
        case WrapMode::Loop: return start + Mathf::Repeat(t - start, span);
        case WrapMode::PingPong: return start + Mathf::PingPong(t - start, span);
        default: return t;
    }
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // The sort has to be stable: unique keeps the first of each equal run, which is then the key
    // supplied first.
    std::stable_sort(keys.begin(), keys.end(), Earlier);
    keys.erase(std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would make the slope below divide by zero.
    if (t0 == t1) return AnimationCurve{Keyframe(t0, v0)};
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{Keyframe(t0, v0)};
    return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) { return EaseInOut(t0, v, t1, v); }

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (keys_.size() == 1) return first.value;
    float span = last.time - first.time;
    if (t < first.time) {
        t = Wrap(preWrapMode, t, first.time, span);
        if (t <= first.time) return first.value;
    } else if (t > last.time) {
        t = Wrap(postWrapMode, t, first.time, span);
        if (t >= last.time) return last.value;
    }
    // First key strictly after t; the segment is the one before it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    // Reached when t is exactly the last key's time, as no key is strictly later, and also for a
    // NaN t.
    if (it == keys_.end()) return last.value;
    if (it == keys_.begin()) return first.value;
    return Hermite(*(it - 1), *it, t);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key, Earlier);
    // lower_bound finds the first key not earlier than the new one, so only this key can share its
    // time.
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    Keyframe old = keys_[static_cast<size_t>(index)];
    // Removing first lets a key keep its own time without counting as a duplicate. If another key
    // holds the new time, the old one goes back into its former place.
    RemoveKey(index);
    int at = AddKey(key);
    if (at < 0) AddKey(old);
    return at;
}

}  // namespace engine
