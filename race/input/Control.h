#pragma once
#include "engine/input/Touch.h"
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

class Car;

namespace velmora {

/// Base of the input schemes: turns this frame's touches or keys into the move vector (wanted heading x,
/// throttle, wanted heading z) and fires the car's booster from the booster button.
class Control {
public:
    virtual ~Control() = default;

    /// The scheme's root in the HUD.
    engine::Ref<engine::GameObject> RootTransform;
    /// Raised each time the booster button fires, before the booster is used.
    std::function<void()> onAction;
    bool autoGas = false;
    engine::Ref<engine::RectTransform> _action;
    engine::Ref<Car> car;
    engine::Ref<engine::Transform> carTransform;
    /// False while no booster is held and during the icon spin.
    bool canUseAction = false;
    engine::Vector2 _touchPosition;

    /// Updates the booster button's badge.
    void setCountAction(int value);

    virtual void Init();
    virtual void InputUpdate() {}
    /// The booster-button rule every scheme runs first; the base steers nowhere.
    virtual engine::Vector3 OutputControl();
    virtual void DrawGUI() {}
    virtual void ShowControls(bool val);

    /// Turns the heading about the vertical by `radians` (positive to the right, seen from above).
    static engine::Vector3 Turn(const engine::Vector3& v, float radians);
    /// Replaces the chase camera's yaw (tests); unset, the scene's chase camera is asked.
    static inline std::function<float()> cameraYaw;
    /// The chase camera's yaw in degrees, 0 without a chase camera.
    static float CameraYaw();

protected:
    /// The car's forward direction; straight +z without a car.
    engine::Vector3 CarForward() const;
    static bool Contains(const engine::RectTransform* rect, const engine::Vector2& point);
    /// The live touch with this finger id, or null.
    static const engine::Touch* FindFinger(int fingerId);
    /// Keeps `fingerId` on the finger that holds a zone: lets it go when the finger lifts, else takes the
    /// first finger down inside the zone (-1 while none is).
    static void FollowFinger(int& fingerId, const engine::RectTransform* zone);
    void FireAction();
};

}  // namespace velmora
