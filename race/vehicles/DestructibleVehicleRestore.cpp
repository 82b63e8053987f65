// Explosion and reassembly of a cube body.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "framework/pool/ObjectPool.h"
#include "race/vehicles/DestructibleVehicle.h"
#include "race/vehicles/ParticleRigidController.h"
#include "race/vehicles/VehicleParticleManager.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
// Each snap value is the animationTime past which animate stops blending and sets the piece on its
// rest pose. A lower value ends the flight sooner.
constexpr float kDriverSnap = 0.75f;
constexpr float kWheelSnap = 0.65f;
constexpr float kCubeSnap = 0.75f;
}  // namespace

// Cubes go through knockOff, driver parts and wheels through throwPart. The vehicle's own rotation
// is reset only after the debris has been posed from the parts, and the reassembly routine starts
// last. A unit direction along x gives v = (5.5, 2.5, 0).
void DestructibleVehicle::explode(const Vector3& direction) {
    const Vector3 v = direction.normalized() * 5.5f + Vector3::up * 2.5f;
    for (ParticleData* cube : _particleDataList) {
        if (cube->isEnabled()) knockOff(*cube, v);
    }
    for (auto& part : _avatarDataParticles) throwPart(*part, part->name(), Vector3::one, v);
    for (auto& wheel : _suspensionDataParticles) throwPart(*wheel, wheelTemplate(*wheel), wheel->localScale(), v);
    transform()->SetLocalRotation(Quaternion::identity);
    if (engine::Transform* shadow = _shadowTransform.get()) shadow->gameObject()->SetActive(false);
    startRestoreFactory();
}

void DestructibleVehicle::throwPart(ParticleData& part, const std::string& templateName, const Vector3& localScale,
                                    const Vector3& v) {
    // A part that is already away is skipped, so its rigidObject keeps pointing at the debris it
    // must return from.
    if (!part.isEnabled() || part.transform() == nullptr) return;
    if (engine::GameObject* debris = takeDebris(templateName)) {
        VehicleParticleManager::instance()->addSpare(debris, part.position(), part.rotation(), localScale);
        pushDebris(debris, v);
        part.rigidObject = debris;
    }
    // The part goes off even when no debris could be had. rigidObject is then not set here, and
    // bringBack handles a null one.
    part.setEnabled(false);
}

void DestructibleVehicle::startRestoreFactory() { StartCoroutine(restoreFactory()); }

engine::Routine DestructibleVehicle::restoreFactory() {
    // Starting from 0 the shift runs 0.75, 1.5, 0, so successive explosions wait 1.75 s, 2.5 s and
    // 1 s. Cars blown up together therefore do not all reassemble at once.
    _delayShift += 0.75f;
    if (_delayShift > 1.5f) _delayShift = 0.0f;
    co_await engine::WaitForSeconds(1.0f + _delayShift);

    onExplodeCompleteEvent();
    // Passing the full list size asks for everything; restore cuts it down to the cubes that are
    // missing.
    restore(static_cast<int>(_particleDataList.size()));
    for (auto& part : _avatarDataParticles) {
        if (!part->isEnabled()) bringBack(*part, 0.35f + engine::Random::value() * 0.25f);
    }
    for (auto& wheel : _suspensionDataParticles) {
        if (!wheel->isEnabled()) bringBack(*wheel, 0.45f + engine::Random::value() * 0.25f);
    }
    co_await engine::WaitForSeconds(0.5f);

    if (engine::Transform* shadow = _shadowTransform.get()) shadow->gameObject()->SetActive(true);
    co_await engine::WaitForSeconds(0.5f);

    // Fires about a second after the pieces start back, not when they arrive: the fastest cube
    // gains 0.5 per second and needs 1.5 s to reach its snap value.
    onFactoryRestoreEvent();
}

// The part takes over the debris pose while still disabled, so it appears where the debris lay and
// flies home from there. The debris is pooled last because its pose is read first. Without debris
// the part animates from where it stands.
void DestructibleVehicle::bringBack(ParticleData& part, float increment) {
    engine::GameObject* debris = part.rigidObject.get();
    part.rigidObject = nullptr;
    if (debris != nullptr) {
        VehicleParticleManager::instance()->extractSpare(debris);
        if (engine::Transform* t = part.transform()) t->SetPositionAndRotation(debris->transform()->position(), debris->transform()->rotation());
    }
    part.animationTime = 0.0f;
    part.animationTimeIncrement = increment;
    part.isAnimated = true;
    _anyAnimated = true;
    part.setEnabled(true);
    // Back to the pool, so later explosions take it again instead of cloning.
    if (debris != nullptr) cobrill::ObjectPool::poolInstance(debris);
}

void DestructibleVehicle::restore(int count) {
    const int total = static_cast<int>(_particleDataList.size());
    count = std::clamp(count, 0, total);
    // Limits the request to missing cubes: with 120 cubes and 90 on, a request for 200 becomes
    // 120, then 30.
    count = std::clamp(count, 0, maxHealth() - health());
    if (count == 0) return;
    std::vector<engine::GameObject*> debris = VehicleParticleManager::instance()->extractParticles(count);
    _extractParticles.assign(debris.begin(), debris.end());
    size_t next = 0;
    engine::Transform* body = _bodyTransform.get();
    // The list has the fewest neighbours first, so walking it backwards refills the best connected
    // places first. The loop also ends when fewer debris objects came back than were asked for.
    for (auto it = _particleDataList.rbegin(); it != _particleDataList.rend() && next < debris.size(); ++it) {
        ParticleData& record = **it;
        if (record.isEnabled()) continue;
        engine::GameObject* d = debris[next++];
        auto* marker = d->GetComponent<ParticleRigidController>();
        // The cube kept by the debris need not be the one this record had before; the record
        // simply adopts it. The marker is then cleared so that pooled debris holds no cube.
        engine::GameObject* cube = marker != nullptr ? marker->particleTransform.get() : nullptr;
        if (marker != nullptr) marker->particleTransform = nullptr;
        if (cube != nullptr) {
            cube->transform()->SetParent(body, true);
            record.setTransform(cube->transform());
            // Must follow setTransform, which puts the cube at its rest position; otherwise it
            // would start at its goal and have no flight.
            cube->transform()->SetPositionAndRotation(d->transform()->position(), d->transform()->rotation());
            record.animationTime = 0.0f;
            record.animationTimeIncrement = 0.25f + engine::Random::value() * 0.25f;
            record.isAnimated = true;
            _anyAnimated = true;
            record.setEnabled(true);
        }
        cobrill::ObjectPool::poolInstance(d);
    }
}

void DestructibleVehicle::Update() {
    const float dt = engine::Time::deltaTime();
    if (dt == 0.0f || !_anyAnimated) return;
    bool any = false;
    // The non-short-circuit |= matters: animate has to run for each piece even once any is true.
    for (auto& part : _avatarDataParticles) any |= animate(*part, part->_originalRotation, kDriverSnap, dt);
    for (auto& wheel : _suspensionDataParticles) any |= animate(*wheel, wheel->_originalRotation, kWheelSnap, dt);
    for (ParticleData* cube : _particleDataList) any |= animate(*cube, Quaternion::identity, kCubeSnap, dt);
    _anyAnimated = any;
}

bool DestructibleVehicle::animate(ParticleData& part, const Quaternion& target, float snap, float dt) {
    engine::Transform* t = part.transform();
    // A piece away (disabled) keeps its flag and goes on animating when it is back.
    if (!part.isEnabled() || !part.isAnimated || t == nullptr) return part.isAnimated;
    part.animationTime = engine::Mathf::Clamp01(part.animationTime + part.animationTimeIncrement * dt);
    // k is the share of the remaining gap closed in this frame, not of the whole path, so pieces
    // start slowly and speed up. At animationTime 0.5 a frame closes a quarter of the gap.
    const float k = part.animationTime * part.animationTime;
    // Blending by a share of the gap only gets closer, so the exact rest pose is set here and the
    // flag cleared.
    if (part.animationTime > snap) {
        t->SetLocalPositionAndRotation(part._originalPosition, target);
        part.isAnimated = false;
        return false;
    }
    t->SetLocalPositionAndRotation(Vector3::Lerp(t->localPosition(), part._originalPosition, k),
                                   Quaternion::Lerp(t->localRotation(), target, k));
    return true;
}
