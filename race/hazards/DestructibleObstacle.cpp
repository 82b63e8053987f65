/*
 * Swaps an intact model for its broken pieces on a trigger hit and restores it when the component
 * is disabled. Awake finds the children and records the pieces' rest positions, explode() shows
 * the pieces, and OnDisable puts everything back from those records.
 */
#include "race/hazards/DestructibleObstacle.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace {
// Accepts null, so callers can pass a reference's get() straight in when a child is missing or
// gone.
void show(engine::Transform* t, bool visible) {
    if (t != nullptr) t->gameObject()->SetActive(visible);
}
}  // namespace

void DestructibleObstacle::Awake() {
    _collider = GetComponent<engine::Collider>();
    _hitAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "HitSound");
    _solidTransform = engine::ChildLookup::Find(*this, "Solid");
    _brokenTransform = engine::ChildLookup::Find(*this, "Broken");
    _particleDataList.clear();
    if (engine::Transform* broken = _brokenTransform.get()) {
        for (engine::Rigidbody* piece : broken->GetComponentsInChildren<engine::Rigidbody>(false))
            _particleDataList.emplace_back(piece->transform());
        // The pieces are authored active so that they are recorded; the obstacle starts whole.
        show(broken, false);
    }
    show(_solidTransform.get(), true);
}

void DestructibleObstacle::OnTriggerEnter(engine::Collider* other) {
    if (other != nullptr) engine::Log::Info(other->name());
    explode();
}

void DestructibleObstacle::explode() {
    // With the collider off, later arrivals do not set the break off again until OnDisable turns
    // it back on.
    if (engine::Collider* c = _collider.get()) c->SetEnabled(false);
    show(_solidTransform.get(), false);
    show(_brokenTransform.get(), true);
    playExplodeSound();
}

void DestructibleObstacle::playExplodeSound() {
    engine::AudioSource* source = _hitAudioSource.get();
    // SetClip below leaves a clip on the source, so this returns early after the first break; a
    // source that already has a clip is not played here either.
    if (source == nullptr || source->clip()) return;
    if (hits.empty()) {
        engine::Log::Warning("DestructibleObstacle '" + name() + "' has no hit clips.");
        return;
    }
    // The index must stay below hits.size(), so this relies on the integer Range leaving out its
    // upper bound: three clips give 0, 1 or 2.
    source->SetClip(hits[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(hits.size())))]);
    source->Play();
}

void DestructibleObstacle::OnDisable() {
    // Runs at teardown too, when the children may already be gone.
    for (ObstacleParticleData& piece : _particleDataList) {
        if (engine::MeshRenderer* r = piece.meshRenderer.get()) r->SetEnabled(true);
        piece.reset();
    }
    // Undoes the changes of explode(), so the obstacle can be broken again once it is re-enabled.
    if (engine::Collider* c = _collider.get()) c->SetEnabled(true);
    show(_solidTransform.get(), true);
    show(_brokenTransform.get(), false);
}

ENGINE_REGISTER_COMPONENT(DestructibleObstacle) {
    type.field("hits", &DestructibleObstacle::hits)
        .child("Solid")
        .child("Broken")
        .optionalChild("HitSound", "AudioSource");
}
