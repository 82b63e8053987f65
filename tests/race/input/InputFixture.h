#pragma once
// A race HUD built in code: the four scheme roots with their zones and booster button, a player's car facing
// +z with a player driver, and a scripted input source.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/InstallSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/ai/AI.h"
#include "race/input/ControlController.h"
#include "race/vehicles/Car.h"

namespace inputfx {

using engine::Vector2;
using engine::Vector3;

// Screen layout (pixels): left zone around (-300, 0), right zone around (300, 0), each 400 square; booster
// button around (0, 400), 100 square; steering wheel around (0, -400), 200 square.
inline const Vector2 kLeft{-300, 0};
// The zones span x from -500 to -100 and from 100 to 500, so a point at x = 0 lies in neither.
inline const Vector2 kRight{300, 0};
inline const Vector2 kAction{0, 400};
inline const Vector2 kWheel{0, -400};
// Well below the lowest zones, the wheel and "Nitro", which end at y = -500.
inline const Vector2 kNowhere{0, -1000};

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddModule(&input);
        engine::InstallSettings::Set("platform", "android");
        hud = Rect("HUD", nullptr, {0, 0}, {2000, 2000});
        touchRoot = Scheme("touch", {{"Left", kLeft, {400, 400}}, {"Right", kRight, {400, 400}}});
        joystickRoot = Scheme("joystick", {{"Left", kLeft, {400, 400}}, {"Right", kRight, {400, 400}}});
        wheelRoot = Scheme("steeringWheel", {{"Rudder", kWheel, {200, 200}}, {"Nitro", {600, -400}, {200, 200}}});
        swipeRoot = Rect("swipe", hud, {0, 0}, {2000, 2000})->gameObject();

        auto* carObject = engine::GameObject::Create("vehicle_Player");
        car = carObject->AddComponent<Car>();
        car->SetEnabled(false);
        ai = carObject->AddComponent<AI>();
        ai->SetEnabled(false);
        ai->isPlayer = true;

        controller = engine::GameObject::Create("Controls")->AddComponent<velmora::ControlController>();
        controller->touch = touchRoot;
        controller->joystick = joystickRoot;
        controller->steeringWheel = wheelRoot;
        controller->swipe = swipeRoot;
    }
    void TearDown() override {
        engine::InstallSettings::Set("platform", "desktop");
        engine::Input::Reset();
    }

    struct Zone {
        std::string name;
        Vector2 centre;
        Vector2 size;
    };
    // A null parent makes a top-level rectangle, as for the HUD. Centre is relative to the parent;
    // since the scheme roots sit at the HUD's centre, zone centres equal the screen positions
    // above.
    engine::RectTransform* Rect(const std::string& name, engine::RectTransform* parent, Vector2 centre, Vector2 size) {
        auto* go = engine::GameObject::Create(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        if (parent != nullptr) rt->SetParent(parent, false);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }
    /// A root with its zones and a booster button holding "Icon", "Bevel" and "BevelBadge/Text".
    engine::GameObject* Scheme(const std::string& name, const std::vector<Zone>& zones) {
        // Child names and nesting are relied on by tests that look up paths such as
        // "Action/BevelBadge/Text".
        auto* root = Rect(name, hud, {0, 0}, {2000, 2000});
        for (const Zone& z : zones) Rect(z.name, root, z.centre, z.size);
        auto* action = Rect("Action", root, kAction, {100, 100});
        Rect("Icon", action, {0, 0}, {100, 100})->gameObject()->AddComponent<engine::Image>();
        Rect("Bevel", action, {0, 0}, {20, 20});
        auto* badge = Rect("BevelBadge", action, {0, 0}, {20, 20});
        Rect("Text", badge, {0, 0}, {20, 20})->gameObject()->AddComponent<engine::Text>();
        return root->gameObject();
    }
    // Call this before Build, so that the choice is in place when the scheme is made.
    void UseSetting(velmora::SettingData::ControlType type) { velmora::SettingManager::data().control = type; }
    /// Builds the scheme; the controller only reads input until a test lets it drive.
    velmora::Control* Build() {
        // Init comes first, since it makes the scheme that controls() returns. A test may call
        // Build again after changing platform or setting, and should then use the newly returned
        // pointer.
        controller->Init(car);
        controller->SetMoveControlEnabled(false);
        return controller->controls();
    }
    void Frame() { engine.RunFrames(1); }

    engine::Engine engine;
    engine::ScriptedInput input;
    // Plain handles filled in by SetUp; the fixture deletes none of them.
    engine::RectTransform* hud = nullptr;
    engine::GameObject* touchRoot = nullptr;
    engine::GameObject* joystickRoot = nullptr;
    engine::GameObject* wheelRoot = nullptr;
    engine::GameObject* swipeRoot = nullptr;
    Car* car = nullptr;
    AI* ai = nullptr;
    velmora::ControlController* controller = nullptr;
};

}  // namespace inputfx
