/*
 * Plays a gift box's opening: it shrinks, shakes, swells and then bursts into pieces. animate()
 * starts the sequence and Update steps it, with _lerp serving as both the clock and the idle
 * marker. The stages share one timeline, each running between fixed marks at its own speed. At the
 * end the pieces are released, pushed away and onCompleteEvent is raised.
 */
#include "menus/GiftBoxController.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace velmora {

// A steep bowl with its lowest value, 0.6, at x = 0.5. At 0 and at 1 it gives 0.8 to the fourth
// power plus 0.6, about 1.01, so the box starts near full size.
float GiftBoxController::Swell(float x) { return std::pow((x - 0.5f) * 1.6f, 4.0f) + 0.6f; }

void GiftBoxController::Awake() {
    DestructibleObstacle::Awake();
    contentTransform = transform();
}

void GiftBoxController::animate() {
    _state = State::Reduction;
    _lerp = -kPause;
    _localScale = engine::Vector3(1.0f, 1.0f, 1.0f);
}

void GiftBoxController::stateSolid() {
    for (ObstacleParticleData& piece : _particleDataList)
        if (auto* body = piece.rigidbody.get()) body->SetIsKinematic(true);
}

void GiftBoxController::stateBroken() {
    for (ObstacleParticleData& piece : _particleDataList)
        if (auto* body = piece.rigidbody.get()) body->SetIsKinematic(false);
}

void GiftBoxController::Update() {
    // Exactly -1 means idle; other negative values are the pause counting up to zero.
    if (_lerp == -1.0f) return;
    const float dt = engine::Time::deltaTime();
    if (_lerp < 0.0f) {
        _lerp += dt;
        return;
    }
    bool burst = false;
    switch (_state) {
        case State::Reduction:
            _lerp = std::clamp(_lerp + dt, 0.0f, kReductionEnd);
            _localScale = engine::Vector3(1.0f, 1.0f, 1.0f) * Swell(_lerp);
            // The exact comparison works because clamp returns the bound itself once the clock
            // passes it.
            if (_lerp == kReductionEnd) _state = State::Vibration;
            break;
        case State::Vibration:
            _lerp = std::clamp(_lerp + dt * 0.75f, kReductionEnd, kVibrationEnd);
            // Each axis jitters by up to 0.2 around 0.75, so between 0.55 and 0.95.
            _localScale = engine::Vector3(0.75f, 0.75f, 0.75f) + engine::Random::onUnitSphere() * 0.2f;
            if (_lerp == kVibrationEnd) _state = State::Increase;
            break;
        case State::Increase:
            _lerp = std::clamp(_lerp + 2.0f * dt, kVibrationEnd, kIncreaseEnd);
            _localScale = engine::Vector3(1.0f, 1.0f, 1.0f) * Swell(_lerp);
            burst = _lerp == kIncreaseEnd;
            break;
        case State::Explosion:
            break;
    }
    if (engine::Transform* content = contentTransform.get())
        content->SetLocalScale(engine::Vector3::Lerp(content->localScale(), _localScale, dt * kScaleSpeed));
    if (!burst) return;
    _lerp = -1.0f;
    // Comes before explode() because kinematic bodies do not respond to impulses.
    stateBroken();
    explode();
    _state = State::Explosion;
    // Raised last, so a listener that calls animate() again does not have its fresh state
    // overwritten.
    onCompleteEvent.Invoke();
}

void GiftBoxController::explode() {
    DestructibleObstacle::explode();
    for (ObstacleParticleData& piece : _particleDataList) {
        if (auto* renderer = piece.meshRenderer.get()) renderer->SetEnabled(true);
        engine::Rigidbody* body = piece.rigidbody.get();
        if (body == nullptr) continue;
        const engine::Vector3 p = piece._localPosition;
        // x and z are reversed, so pieces fly across the centre: one at (1, 2, 0) with a factor of
        // 6 gets (-6, 12, 0).
        body->AddForce(engine::Vector3(-p.x, p.y, -p.z) * engine::Random::Range(5.0f, 7.5f), engine::ForceMode::Impulse);
        body->AddTorque(engine::Random::insideUnitSphere() * 2.0f, engine::ForceMode::Impulse);
    }
}

ENGINE_REGISTER_COMPONENT(GiftBoxController) { type.base<DestructibleObstacle>().field("hits", &GiftBoxController::hits); }

}  // namespace velmora
