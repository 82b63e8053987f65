/*
 * Wraps one part's transform together with its starting local pose, an enabled flag and links to
 * neighbouring parts. The transform may be null or go away: the getters then return neutral
 * values, and the flag and the links keep working without it.
 */
#include "race/vehicles/ParticleData.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using engine::Quaternion;
using engine::Vector3;

ParticleData::ParticleData(engine::Transform* transform) : _transform(transform) {
    if (transform != nullptr) {
        // Captured in local space, so the pose stays valid while the parent moves.
        _originalPosition = transform->localPosition();
        _originalRotation = transform->localRotation();
    }
}

// The rest position is not read again from the new object. The object is moved to the position
// captured at construction.
void ParticleData::setTransform(engine::Transform* value) {
    _transform = value;
    if (value == nullptr) return;
    value->gameObject()->SetActive(true);
    value->SetLocalPosition(_originalPosition);
}

// The flag is stored even without a transform, because neighborCount reads the flag and not the
// object's active state.
void ParticleData::setEnabled(bool value) {
    _isEnabled = value;
    if (engine::Transform* t = _transform.get()) t->gameObject()->SetActive(value);
}

Vector3 ParticleData::position() const {
    engine::Transform* t = _transform.get();
    return t != nullptr ? t->position() : Vector3::zero;
}

Quaternion ParticleData::rotation() const {
    engine::Transform* t = _transform.get();
    return t != nullptr ? t->rotation() : Quaternion::identity;
}

Vector3 ParticleData::localScale() const {
    engine::Transform* t = _transform.get();
    return t != nullptr ? t->localScale() : Vector3::one;
}

std::string ParticleData::name() const {
    engine::Transform* t = _transform.get();
    return t != nullptr ? t->gameObject()->name() : std::string();
}

// Links one way only, so a mutual link takes a call on both parts. Null and duplicates are
// ignored, and the list does not own its entries.
void ParticleData::addNeighbor(ParticleData* data) {
    if (data != nullptr && std::find(_neighborDataList.begin(), _neighborDataList.end(), data) == _neighborDataList.end())
        _neighborDataList.push_back(data);
}

void ParticleData::removeNeighbor(ParticleData* data) { std::erase(_neighborDataList, data); }

// Disabled neighbours stay in the list and count again once enabled, so no relinking is needed.
int ParticleData::neighborCount() const {
    return static_cast<int>(std::count_if(_neighborDataList.begin(), _neighborDataList.end(),
                                          [](const ParticleData* n) { return n->isEnabled(); }));
}

void ParticleData::reset() {
    if (engine::Transform* t = _transform.get()) {
        t->SetLocalPosition(_originalPosition);
        t->SetLocalRotation(Quaternion::identity);
        t->SetLocalScale(Vector3::one);
    }
    setEnabled(true);
}
