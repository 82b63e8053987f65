/*
 * Parks loose objects under its own transform in two lists: particles are taken back by count from
 * the newest end, spares by identity. Extraction only drops the list entry, so the object stays
 * active and parented here until the caller changes that. One live manager at a time owns the
 * shared instance, claimed in Awake and released in OnDestroy.
 */
#include "race/vehicles/VehicleParticleManager.h"

#include <stdexcept>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/RunState.h"

using engine::GameObject;

namespace {
struct RunValues {
    engine::Ref<VehicleParticleManager> instance;
};
}  // namespace

// The static is a reference into the run state, so assigning to it writes the value held there.
engine::Ref<VehicleParticleManager>& VehicleParticleManager::_instance = engine::RunState::Part<RunValues>().instance;

VehicleParticleManager* VehicleParticleManager::instance() {
    VehicleParticleManager* live = _instance.get();
    if (live == nullptr) throw std::runtime_error("VehicleParticleManager instance is not initialized.");
    return live;
}

void VehicleParticleManager::Awake() {
    if (_instance && _instance.get() != this) throw std::runtime_error("VehicleParticleManager instance is already initialized.");
    _instance = this;
}

void VehicleParticleManager::OnDestroy() {
    // A manager that Awake turned away must not clear the owner's claim.
    if (_instance.get() == this) _instance = nullptr;
}

void VehicleParticleManager::place(GameObject* particle, const engine::Vector3& position,
                                   const engine::Quaternion& rotation, const engine::Vector3& localScale) {
    engine::Transform* t = particle->transform();
    // The parent comes first: the pose is then set in world space, and the scale ends up relative
    // to this transform.
    t->SetParent(transform(), true);
    t->SetPositionAndRotation(position, rotation);
    t->SetLocalScale(localScale);
    particle->SetActive(true);
}

void VehicleParticleManager::addParticle(GameObject* particle, const engine::Vector3& position,
                                         const engine::Quaternion& rotation, const engine::Vector3& localScale) {
    place(particle, position, rotation, localScale);
    _particleList.emplace_back(particle);
}

void VehicleParticleManager::addSpare(GameObject* particle, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, const engine::Vector3& localScale) {
    place(particle, position, rotation, localScale);
    _spareList.emplace_back(particle);
}

GameObject* VehicleParticleManager::extractSpare(GameObject* spareObject) {
    for (auto it = _spareList.begin(); it != _spareList.end(); ++it) {
        // The null test keeps a reference whose object is gone from matching a null argument.
        if (it->get() == spareObject && spareObject != nullptr) {
            _spareList.erase(it);
            return spareObject;
        }
    }
    throw std::runtime_error("Cannot extract spare '" + (spareObject != nullptr ? spareObject->name() : std::string()) + "'.");
}

std::vector<GameObject*> VehicleParticleManager::extractParticles(int count) {
    // This also guards the cast below, where -1 would become a huge size and take the whole list.
    if (count <= 0) throw std::runtime_error("Cannot extract 0 particles.");
    // Never past the list: a repair may ask for more cubes than there is debris.
    const size_t n = std::min(static_cast<size_t>(count), _particleList.size());
    std::vector<GameObject*> out;
    out.reserve(n);
    // With 10 entries and a count of 3 this visits 7, 8 and 9, and the list shrinks to 7. Entries
    // whose object is gone are dropped too, so the result can be shorter than the count.
    for (size_t i = _particleList.size() - n; i < _particleList.size(); ++i) {
        if (GameObject* d = _particleList[i].get()) out.push_back(d);
    }
    _particleList.resize(_particleList.size() - n);
    return out;
}

ENGINE_REGISTER_COMPONENT(VehicleParticleManager) {}
