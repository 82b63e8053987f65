#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// One cube, driver part or wheel of a cube body, with its rest pose and its way back.
class ParticleData {
public:
    explicit ParticleData(engine::Transform* transform);

    engine::Ref<engine::Transform> _transform;
    engine::Vector3 _originalPosition;
    engine::Quaternion _originalRotation;
    /// Distance to the last hit point.
    float distance = 0.0f;
    /// 0..1 along the way back.
    float animationTime = 0.0f;
    float animationTimeIncrement = 0.0f;
    std::vector<ParticleData*> _neighborDataList;
    /// Debris standing in for a driver or wheel part while the car is exploded.
    engine::Ref<engine::GameObject> rigidObject;
    bool isAnimated = false;

    engine::Transform* transform() const { return _transform.get(); }
    /// Activates a new object and puts it at the rest position.
    void setTransform(engine::Transform* value);
    bool isEnabled() const { return _isEnabled; }
    void setEnabled(bool value);

    engine::Vector3 position() const;
    engine::Quaternion rotation() const;
    engine::Vector3 localScale() const;
    std::string name() const;

    void addNeighbor(ParticleData* data);
    void removeNeighbor(ParticleData* data);
    /// Neighbours that are enabled.
    int neighborCount() const;
    void reset();

private:
    bool _isEnabled = true;
};
