/*
 * Freezes an obstacle by switching off its driving and swapping its collider's physics material,
 * then undoes both when a timer runs out. activate() saves what it replaces and starts the timer,
 * Update() grows the ice and fades its tint meanwhile, and disposeInvoker() restores the obstacle
 * and pools the block. A repeated hit must go through on() and restart(), because a second
 * activate() would save the ice as the obstacle's own material.
 */
#include "race/boosters/IceBlock.h"

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "race/boosters/BoosterAction.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/CarView.h"
#include "race/vehicles/ObstacleRigid.h"

using engine::Vector3;

namespace {
// Obstacles that are not cars pass through untouched, so callers need no type check.
void setDriving(ObstacleRigid* target, bool on) {
    auto* car = dynamic_cast<Car*>(target);
    if (car == nullptr) return;
    car->SetEnabled(on);
    if (auto* view = car->GetComponent<CarView>()) view->SetEnabled(on);
}
}  // namespace

IceBlock::IceBlock() { registerMethods(); }

IceBlock::IceBlock(const IceBlock& other) : engine::Component(other), material(other.material) { registerMethods(); }

// Called by both constructors, so that Invoke finds the method by name on a copied block too.
void IceBlock::registerMethods() { RegisterMethod<IceBlock>("disposeInvoker", &IceBlock::disposeInvoker); }

void IceBlock::Awake() {
    _bodyTransform = engine::ChildLookup::Find(*this, "Body");
    if (engine::Transform* body = _bodyTransform.get())
        if (auto* r = body->GetComponent<engine::Renderer>()) _bodyMaterial = r->material();
    _sparklingParticles = engine::ChildLookup::Get<engine::ParticleSystem>(*this, "SparklingParticles");
    _freezeAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "FreezeSound");
}

IceBlock* IceBlock::on(ObstacleRigid* obstacle) {
    if (obstacle == nullptr) return nullptr;
    // A block counts only while it still names this obstacle as its target; disposeInvoker()
    // clears that reference.
    for (IceBlock* block : obstacle->GetComponentsInChildren<IceBlock>())
        if (block->_obstacleTarget.get() == obstacle) return block;
    return nullptr;
}

void IceBlock::activate(ObstacleRigid* obstacle) {
    _obstacleTarget = obstacle;
    setDriving(obstacle, false);
    if (engine::Collider* c = obstacle != nullptr ? obstacle->_collider.get() : nullptr) {
        // The obstacle's own material has to be read before the ice replaces it, as
        // disposeInvoker() puts this one back.
        _obstacleMaterial = c->sharedMaterial();
        c->SetSharedMaterial(material);
    }
    if (engine::AudioSource* s = _freezeAudioSource.get()) s->Play();
    restartLook();
    Invoke("disposeInvoker", kFreezeTime);
}

void IceBlock::restart() {
    // Without the cancel the first timer would still end the freeze: after a hit at 2 s the ice
    // now lasts until 5 s, not 3 s.
    CancelInvoke("disposeInvoker");
    restartLook();
    Invoke("disposeInvoker", kFreezeTime);
}

void IceBlock::restartLook() {
    if (engine::ParticleSystem* p = _sparklingParticles.get()) p->Play();
    if (engine::Transform* body = _bodyTransform.get()) body->SetLocalScale(Vector3::zero);
    if (_bodyMaterial) _bodyMaterial->SetColor("_TintColor", engine::Color(1.0f, 1.0f, 1.0f, 0.15f));
    _lerpTime = 0.0f;
}

void IceBlock::Update() {
    const float dt = engine::Time::deltaTime();
    // Covers a share of the remaining way, so growth is quick at first: a frame of 0.02 s closes
    // 10 percent of the gap to full size.
    if (engine::Transform* body = _bodyTransform.get()) body->SetLocalScale(Vector3::Lerp(body->localScale(), Vector3::one, dt * 5.0f));
    // Runs from 0 to 1 over the freeze, so halfway, at 1.5 s, the tint's alpha is 0.075.
    _lerpTime = engine::Mathf::Clamp01(_lerpTime + dt / kFreezeTime);
    if (_bodyMaterial) _bodyMaterial->SetColor("_TintColor", engine::Color(1.0f, 1.0f, 1.0f, engine::Mathf::Lerp(0.15f, 0.0f, _lerpTime)));
}

void IceBlock::disposeInvoker() {
    // The target may be gone by now; the block is pooled either way.
    if (ObstacleRigid* target = _obstacleTarget.get()) {
        setDriving(target, true);
        if (engine::Collider* c = target->_collider.get()) c->SetSharedMaterial(_obstacleMaterial);
    }
    _obstacleTarget = nullptr;
    _obstacleMaterial = nullptr;
    BoosterAction::poolBack(gameObject());
}

ENGINE_REGISTER_COMPONENT(IceBlock) {
    type.field("material", &IceBlock::material)
        .child("Body", "Renderer")
        .child("SparklingParticles", "ParticleSystem")
        .child("FreezeSound", "AudioSource");
}
