/*
 * Lays road pieces one after another, with the shared Rule carrying the cursor, the placed pieces
 * and the step count. For each record, apply computes a spot from the cursor, places the piece if
 * the spot is empty, moves the cursor, and runs a nested sequence if the record has presets.
 * Subclasses supply the records through getFirst and getNext. Three limits end a run that would
 * not finish by itself: steps per generation, sequences built, and refused places per run.
 */
#include "track/Secuence.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "track/DefinedSecuence.h"
#include "track/RoadElement.h"

namespace velmora {

namespace {
constexpr int kSecuenceLimit = 50;
constexpr int kRefusalLimit = 6;

std::string formatPosition(const engine::Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return text;
}

bool secuenceLimitReached() {
    // A count of 50 still passes and 51 stops. Nothing here lowers the counter, so once it is
    // exceeded the enclosing sequences stop at their own check too.
    if (Secuence::SecuenceCounter <= kSecuenceLimit) return false;
    engine::Log::Error("SecuenceCounter Endless loop break.");
    return true;
}
}  // namespace

Secuence::Secuence(Rule& rule, const std::vector<std::string>& names) {
    _items.reserve(names.size());
    for (const auto& name : names) _items.push_back(rule.factory->getElementData(name));
    // Counted last, so a sequence whose name lookup throws does not use up the limit.
    ++SecuenceCounter;
}

engine::Vector3 Secuence::getLocalPosition(float angle, const engine::Vector3& position) {
    // Degrees become radians. At 90 degrees (10, 0, 0) turns into (0, 0, 10), and height passes
    // through unchanged.
    const float a = angle * 0.017453292f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {position.x * c - position.z * s, position.y, position.x * s + position.z * c};
}

bool Secuence::isPlaceEmpty(const Rule& rule, const engine::Vector3& position) {
    for (const auto& piece : rule.trackList) {
        const RoadElement* element = piece.get();
        if (element == nullptr) continue;
        // Height counts in the distance, so a piece exactly 1 unit above another, the height that
        // one level adds, still finds its place empty.
        if ((element->transform()->localPosition() - position).sqrMagnitude() < 1.0f) return false;
    }
    return true;
}

bool Secuence::stepAllowed(Rule& rule) {
    // Once the flag is set, later calls end here, so the error is logged a single time while
    // nested sequences unwind.
    if (rule.placingStopped) return false;
    if (rule.placingSteps >= rule.placingLimit) {
        rule.placingStopped = true;
        engine::Log::Error("Placing stopped after " + std::to_string(rule.placingSteps) +
                           " steps: the track never came down to the ground.");
        return false;
    }
    ++rule.placingSteps;
    return true;
}

void Secuence::place(Rule& rule, RoadElementData& data, engine::Transform* container, const engine::Vector3& at) {
    RoadElement* element = rule.factory->getElement(data.name());
    engine::Transform* t = element->transform();
    t->SetParent(container, false);
    t->SetLocalPosition(at);
    t->SetLocalRotation(engine::Quaternion::Euler(0.0f, rule.angle + data.prefab.localAngle, 0.0f));
    t->SetLocalScale(engine::Vector3::one);
    if (!data.useWayPoints) {
        // Collected first: the obstacle pass and the path builder look markers up by name in this frame.
        std::vector<engine::GameObject*> markers;
        for (engine::Transform* child : t->children())
            if (!child->gameObject()->isPendingDestroy() && child->name().find("Waypoint") != std::string::npos)
                markers.push_back(child->gameObject());
        // Destroying inside the loop above would change the child list while it is being walked.
        for (engine::GameObject* marker : markers) engine::Object::DestroyImmediate(marker);
    }
    rule.trackList.emplace_back(element);
}

void Secuence::moveCursor(Rule& rule, const RoadElementData& data) {
    rule.angle += data.angleModifier;
    rule.level += data.levelModifier;
    // Keeps the heading bounded: a 90 degree turn from 180 reaches 270 and becomes -90, which is
    // the same direction.
    if (rule.angle >= 270.0f) rule.angle = -90.0f;
    else if (rule.angle <= -270.0f) rule.angle = 90.0f;
    // Uses the angle already turned above, since the move is given in the frame after the piece.
    rule.position += getLocalPosition(rule.angle, data.positionModifier);
}

void Secuence::apply(Rule& rule, engine::Transform* container) {
    RoadElementData* data = getFirst(rule);
    int refusals = 0;
    while (data != nullptr) {
        if (!stepAllowed(rule)) return;
        const engine::Vector3 p = rule.position + getLocalPosition(rule.angle, data->prefab.localPosition);
        // The cursor's x axis becomes the container's z axis, and the level is added as height:
        // cursor (20, 0, 0) at level 1 with no offset gives (0, 1, 20).
        const engine::Vector3 at(p.z, p.y + static_cast<float>(rule.level), p.x);
        const bool placed = isPlaceEmpty(rule, at);
        if (placed) place(rule, *data, container, at);
        else engine::Log::Warning("is occupied place = " + formatPosition(at) + ", continue");

        // The cursor moves even when the place was occupied, so a retry of the same record starts
        // from the new position. It moves before the presets and getNext, so both see the state
        // after this piece.
        moveCursor(rule, *data);
        if (data->isSecuencePreset()) {
            DefinedSecuence preset(rule, data->getRandomSecuence(rule.random));
            preset.apply(rule, container);
            if (rule.placingStopped) return;
        }

        if (placed) {
            data = getNext(rule);
            if (secuenceLimitReached()) return;
        } else {
            // Refusals add up over the whole run and are not cleared by a successful placement;
            // the sixth ends it.
            if (++refusals >= kRefusalLimit) {
                engine::Log::Error("Counter Endless loop break.");
                return;
            }
            if (secuenceLimitReached()) return;
        }
    }
}

}  // namespace velmora
