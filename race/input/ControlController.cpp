/*
 * Builds one input scheme for the player's car, passes its steering to the car each frame and
 * keeps the booster button in step with the car's booster. Init chooses the scheme from the
 * platform and the stored setting, wires its buttons and subscribes to the car's booster event.
 * From then on Update pulls a move vector from the scheme, while OnBoosterAction refreshes the
 * count or locks the button and starts the icon spin. The spin ends in ShowBooster, which unlocks
 * the button through canUseAction. Until Init has built curControl, Update and the event handler
 * return at once.
 */
#include "race/input/ControlController.h"

#include <string>

#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "race/ai/AI.h"
#include "race/boosters/ActionFactory.h"
#include "race/input/KeyboardControl.h"
#include "race/input/RuderControl.h"
#include "race/input/TouchControl.h"
#include "race/vehicles/Car.h"

namespace velmora {

namespace {
/// A button of a control scheme, below the scheme's object that the field names.
engine::RectTransform* ChildRect(const ControlController& owner, const char* field,
                                 const engine::Ref<engine::GameObject>& root, const char* name) {
    engine::Transform* t = engine::ChildLookup::FindIn(owner, field, root.get(), name);
    // A child that has a plain Transform gives null here, so the scheme's reference stays empty.
    return t != nullptr ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
}

// Tolerates an unassigned object; `swipe`, for one, is not a required field in the registration
// below.
void SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
    if (go) go->SetActive(value);
}

// Serves both the Touch and the Joystick setting, which differ only in the root object whose Left,
// Right and Action children are used.
std::shared_ptr<Control> MakeTouch(const ControlController& owner, const char* field,
                                   const engine::Ref<engine::GameObject>& root) {
    auto c = std::make_shared<TouchControl>();
    c->_left = ChildRect(owner, field, root, "Left");
    c->_right = ChildRect(owner, field, root, "Right");
    c->_action = ChildRect(owner, field, root, "Action");
    c->RootTransform = root;
    return c;
}
}  // namespace

void ControlController::Init(Car* playerCar) {
    car = playerCar;
    InitControl();
}

void ControlController::InitControl() {
    // Forgets which sprites were reported, so each missing one is logged once more after a
    // rebuild.
    _missingSprites.clear();
    if (engine::Application::isMobilePlatform()) {
        const auto setting = SettingManager::data().control;
        if (setting == SettingData::ControlType::SteeringWheel) {
            SetActive(steeringWheel, true);
            SetActive(swipe, false);
            SetActive(touch, false);
            SetActive(joystick, false);
            auto c = std::make_shared<RuderControl>();
            c->_rudder = ChildRect(*this, "steeringWheel", steeringWheel, "Rudder");
            c->_gas = ChildRect(*this, "steeringWheel", steeringWheel, "Nitro");
            // The wheel layout has a single "Nitro" child, and both references point at it.
            c->_nitro = c->_gas;
            c->_action = ChildRect(*this, "steeringWheel", steeringWheel, "Action");
            c->RootTransform = steeringWheel;
            curControl = c;
        } else if (setting == SettingData::ControlType::Joystick) {
            SetActive(steeringWheel, false);
            SetActive(swipe, false);
            SetActive(touch, false);
            SetActive(joystick, true);
            curControl = MakeTouch(*this, "joystick", joystick);
        } else {
            // A stored value outside the three schemes would leave the car without input; Touch is the default.
            if (setting != SettingData::ControlType::Touch)
                engine::Log::Warning("Unknown control setting " + std::to_string(static_cast<int>(setting)) +
                                     "; using Touch.");
            SetActive(steeringWheel, false);
            SetActive(swipe, false);
            SetActive(touch, true);
            SetActive(joystick, false);
            curControl = MakeTouch(*this, "touch", touch);
        }
    } else {
        auto c = std::make_shared<KeyboardControl>();
        // The keyboard scheme borrows the booster button of the touch layout for its icon and
        // count. This branch switches no layout on or off, so they keep the active state they had.
        c->_action = ChildRect(*this, "touch", touch, "Action");
        c->RootTransform = touch;
        curControl = c;
    }
    // The car and autoGas are set before the scheme's own Init runs, so an override can already
    // read them.
    curControl->car = car.get();
    curControl->autoGas = true;
    // The old subscription goes first, so a second Init neither leaves the handler on the previous
    // car nor adds it twice to the same one. `car` already holds the new car by now, which is why
    // the old one is kept in _subscribed.
    if (_subscribed) _subscribed->OnBoosterAction.Remove(this, &ControlController::OnBoosterAction);
    if (car) {
        car->OnBoosterAction.Add(this, &ControlController::OnBoosterAction);
        _subscribed = car.get();
    }
    curControl->Init();

    if (IsTutorialTrack()) {
        // The lessons switch the highlights on and off later; inactive children count too.
        std::vector<engine::GameObject*> stack;
        // Walks the root and all its descendants with an explicit stack, matching components by
        // type name.
        if (curControl->RootTransform) stack.push_back(curControl->RootTransform.get());
        while (!stack.empty()) {
            engine::GameObject* go = stack.back();
            stack.pop_back();
            for (const auto& comp : go->components())
                if (std::string(comp->typeName()) == "ElementAccentuator") comp->SetEnabled(true);
            for (engine::Transform* child : go->transform()->children()) stack.push_back(child->gameObject());
        }
        // On the tutorial track the booster button starts hidden; BoosterActionTutorial shows it
        // once the player's car enters its trigger.
        if (curControl->_action) curControl->_action->gameObject()->SetActive(false);
        curControl->ShowControls(false);
    }
}

void ControlController::ShowControls(bool val) {
    if (curControl) curControl->ShowControls(val);
}

void ControlController::Update() {
    if (!curControl) return;
    // With move control disabled OutputControl is not called at all, so the booster-button rule
    // inside it rests too; InputUpdate still runs.
    if (_moveControlEnabled) {
        const engine::Vector3 move = curControl->OutputControl();
        // Only the steering is withheld while time stands still. OutputControl has already run, so
        // the booster button still works in a frozen game, which the booster lesson relies on to
        // end.
        if (engine::Time::timeScale() > 0.0f && car) car->SetMoveVectorSmooth(move);
    }
    curControl->InputUpdate();
}

void ControlController::OnDestroy() {
    if (_subscribed) _subscribed->OnBoosterAction.Remove(this, &ControlController::OnBoosterAction);
}

// A quantity update changes just the badge and leaves the icon and the lock alone. Any other event
// means a new booster, or an empty button when the pointer is null. Cars whose AI is not the
// player's are ignored.
void ControlController::OnBoosterAction(CarActionBooster* boosterAction, bool isQuantityUpdate) {
    if (!curControl || !car) return;
    AI* ai = car->GetAI();
    if (ai == nullptr || !ai->isPlayer) return;
    if (isQuantityUpdate) {
        if (boosterAction != nullptr) curControl->setCountAction(boosterAction->count());
        return;
    }
    // Locks the button until ShowBooster runs. A spin still under way must be stopped as well, or
    // it would end by showing the earlier booster and unlocking the button in the middle of the
    // new spin.
    curControl->canUseAction = false;
    if (_spin.isRunning()) StopCoroutine(_spin);
    if (boosterAction == nullptr) {
        ShowIcon(nullptr);
        // The ring or badge of the last charge would otherwise stay round an empty button.
        curControl->setCountAction(0);
        return;
    }
    if (IsTutorialTrack()) {
        ShowBooster(*boosterAction);
    } else {
        _spin = StartCoroutine(Spin(boosterAction));
    }
    // The button is already set up at this point, so a failing sound costs no more than a warning.
    try {
        SoundPlayer::instance()->play("BoosterSpin");
    } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
    }
}

std::shared_ptr<engine::Sprite> ControlController::FindSprite(const std::string& name) {
    const std::string wanted = "action_" + name;
    for (const auto& sprite : actions)
        if (sprite && sprite->name() == wanted) return sprite;
    // insert() reports true only for a name not yet in the set, which limits the log to one entry
    // per name although the lookup may be repeated.
    if (_missingSprites.insert(wanted).second)
        engine::Log::Error("Cannot find sprite for action '" + wanted + "'.");
    return nullptr;
}

// Unlocks the button even when FindSprite returned null: the icon is then hidden, but the booster
// can be fired.
void ControlController::ShowBooster(CarActionBooster& booster) {
    ShowIcon(FindSprite(booster.gameObject()->name()));
    if (!curControl) return;
    curControl->canUseAction = true;
    curControl->setCountAction(booster.count());
}

const char* ControlController::SchemeName() {
    if (!engine::Application::isMobilePlatform()) return "Keyboard";
    return SettingData::ControlTypeName(SettingManager::data().control);
}

void ControlController::ShowIcon(const std::shared_ptr<engine::Sprite>& sprite) {
    // The icon is looked up on first use and cached, since it hangs below the button of whichever
    // scheme was built.
    if (!_actionIcon && curControl && curControl->_action) {
        if (engine::Transform* icon = curControl->_action->Find("Icon"))
            _actionIcon = icon->gameObject()->GetComponent<engine::Image>();
    }
    if (!_actionIcon) return;
    // A null sprite hides the icon object; without an icon the method does nothing.
    _actionIcon->gameObject()->SetActive(sprite != nullptr);
    if (sprite) _actionIcon->SetSprite(sprite);
}

// Draws an index that differs from the last one, so each spin step visibly changes the icon. With
// three icons and 1 shown last, a draw of 1 is repeated until 0 or 2 comes up. `actions` must not
// be empty, which Spin checks before calling.
int ControlController::NextSpinIndex() {
    const int count = static_cast<int>(actions.size());
    int index = engine::Random::Range(0, count);
    // With fewer than two icons a different one can never be drawn.
    while (count >= 2 && index == _actionIndex) index = engine::Random::Range(0, count);
    _actionIndex = index;
    return index;
}

// Shows five random icons for 0.2 s each, so the booster's own icon appears after about one
// second. With no icons the waits still pass and the button stays locked as long.
engine::Routine ControlController::Spin(engine::Ref<CarActionBooster> booster) {
    for (int i = 0; i < kSpinIcons; ++i) {
        if (!actions.empty()) ShowIcon(actions[static_cast<size_t>(NextSpinIndex())]);
        co_await engine::WaitForSeconds(kSpinStep);
    }
    // Tested after the waits because the booster may be gone by then; in that case the button
    // stays locked.
    if (booster) ShowBooster(*booster);
}

bool ControlController::IsTutorialTrack() const {
    return ShareData::loadedTrack && ShareData::loadedTrack->name == kTutorialTrack;
}

ENGINE_REGISTER_COMPONENT(ControlController) {
    type.field("steeringWheel", &ControlController::steeringWheel)
        .field("swipe", &ControlController::swipe)
        .field("touch", &ControlController::touch)
        .field("joystick", &ControlController::joystick)
        .field("actions", &ControlController::actions)
        .requiredField("steeringWheel")
        .requiredField("touch")
        .requiredField("joystick")
        .check([](const ControlController& c, std::vector<std::string>& problems) {
            // A booster picked up without its sprite here throws instead of showing its icon.
            std::string missing;
            // Each booster in the probability table needs a sprite under the same "action_" name
            // that FindSprite builds. The missing ones are gathered into one message: a and b give
            // 'action_a', 'action_b'.
            for (const auto& [name, weight] : ActionFactory::_actionProbabilityTable()) {
                bool found = false;
                for (const auto& sprite : c.actions) found = found || (sprite && sprite->name() == "action_" + name);
                if (!found) missing += (missing.empty() ? "'action_" : ", 'action_") + name + "'";
            }
            if (!missing.empty()) problems.push_back("its 'actions' hold no sprite " + missing);
        });
    // The buttons of each scheme; the booster button shows the booster's icon and its count (Control).
    type.fieldChild("steeringWheel", "Rudder", "RectTransform").fieldChild("steeringWheel", "Nitro", "RectTransform");
    // These are the children MakeTouch looks up, for both layouts it serves.
    for (const char* field : {"touch", "joystick"})
        type.fieldChild(field, "Left", "RectTransform").fieldChild(field, "Right", "RectTransform");
    for (const char* field : {"steeringWheel", "touch", "joystick"})
        type.fieldChild(field, "Action", "RectTransform")
            .fieldChild(field, "Action/Icon", "Image")
            .fieldChild(field, "Action/Bevel")
            .fieldChild(field, "Action/BevelBadge")
            .fieldChild(field, "Action/BevelBadge/Text", "Text");
}

}  // namespace velmora
