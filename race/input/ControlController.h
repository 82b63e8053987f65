#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "race/input/Control.h"

class Car;
class CarActionBooster;

namespace velmora {

/// The race HUD's input: builds the scheme the settings choose for the player's car, feeds the car its move
/// vector every frame, and shows the booster button's icon, badge and pick-up spin.
class ControlController : public engine::Component {
    ENGINE_COMPONENT(ControlController)
public:
    static constexpr int kSpinIcons = 5;
    static constexpr float kSpinStep = 0.2f;
    static constexpr const char* kTutorialTrack = "01-tutorial";

    engine::Ref<engine::GameObject> steeringWheel;
    engine::Ref<engine::GameObject> swipe;
    engine::Ref<engine::GameObject> touch;
    engine::Ref<engine::GameObject> joystick;
    engine::Ref<Car> car;
    /// Booster icons, each named "action_" + booster name.
    std::vector<std::shared_ptr<engine::Sprite>> actions;
    engine::Ref<engine::Image> _actionIcon;
    int _actionIndex = -1;
    bool _moveControlEnabled = true;
    std::shared_ptr<Control> curControl;

    Control* controls() const { return curControl.get(); }
    bool MoveControlEnabled() const { return _moveControlEnabled; }
    void SetMoveControlEnabled(bool value) { _moveControlEnabled = value; }

    void Init(Car* playerCar);
    void ShowControls(bool val);
    void OnBoosterAction(CarActionBooster* boosterAction, bool isQuantityUpdate);
    void Update() override;
    void OnDestroy() override;
    void DrawGUI() {}

    /// The scheme the race builds: "Keyboard" off the phones, else the setting's name ("Touch" for a setting
    /// outside the three). The lessons' texts are keyed by it.
    static const char* SchemeName();

    /// The icon of booster object `name`, or null after logging "Cannot find sprite for action 'action_<name>'."
    /// as a content error (once per name): a missing icon must not keep the player from firing the booster.
    std::shared_ptr<engine::Sprite> FindSprite(const std::string& name);

private:
    void InitControl();
    void ShowIcon(const std::shared_ptr<engine::Sprite>& sprite);
    /// The booster's own icon, then the button may fire.
    void ShowBooster(CarActionBooster& booster);
    int NextSpinIndex();
    engine::Routine Spin(engine::Ref<CarActionBooster> booster);
    bool IsTutorialTrack() const;

    engine::Ref<Car> _subscribed;
    std::set<std::string> _missingSprites;
    engine::Coroutine _spin;
};

}  // namespace velmora
