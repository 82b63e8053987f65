#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

/// Body of a two-wheeler: holds its wheels and body parts in place, with showroom and road states. The race
/// only enables it; the states and `updateWheels` are the showroom's.
class VehicleBase : public engine::Component {
    ENGINE_COMPONENT(VehicleBase)
public:
    /// Body height above the object's origin in the road state.
    float clearence = 0.0f;
    engine::Ref<engine::Transform> avatarTransform;
    engine::Ref<engine::Transform> bodyTransform;
    engine::Ref<engine::Renderer> avatarRenderer;
    engine::Ref<engine::Renderer> bodyRenderer;
    /// Decorations of the showroom and of the road (children "StateMarket", "StateRoad").
    engine::Ref<engine::Transform> stateMarket;
    engine::Ref<engine::Transform> stateRoad;
    /// Degrees.
    float _wheelRotation = 0.0f;
    /// Eased steering direction.
    engine::Vector3 _wheelDirection;
    std::vector<engine::Vector3> _wheelsPositions;
    std::vector<engine::Ref<engine::Transform>> _wheels;
    /// Vertical wheel jitter amplitude.
    float _noise = 0.0f;
    float _speed = 0.0f;
    std::vector<std::shared_ptr<engine::Material>> _materials;
    float _saturation = 1.0f;

    float speed() const { return _speed; }
    /// Also sets the wheel jitter: speed × 0.005.
    void setSpeed(float value);
    float saturation() const { return _saturation; }
    /// Writes "_Saturation" on every material of `_materials`.
    void setSaturation(float value);
    /// Records each wheel's current local position as its rest.
    void setWheels(std::vector<engine::Transform*> wheels);

    virtual void poolState() {}
    virtual void marketState(bool shadowEnabled);
    virtual void roadState();
    void OnEnable() override;
    void Update() override;
    virtual void updateWheels(const engine::Vector3& direction, const engine::Vector3& acceleration);

protected:
    void switchShadows(bool enabled);
    void enableColliders(bool enabled);
};
