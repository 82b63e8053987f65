/*
 * Drives the mouse and touch controllers with scripted input and checks who hears which event. A
 * test places boxes, attaches Heard recorders to their proxies and, for the mouse, to the
 * controller, then presses and releases at the screen position of a box. Input takes effect in an
 * engine tick, so the press, release and touch helpers tick after each change. A press goes to the
 * enabled proxy under the pointer, or to the controller if the object hit has none, and a visible
 * fade overlay suppresses both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "framework/events/ComponentProxy.h"
#include "framework/events/Function.h"
#include "framework/overlay/ScreenOverlay.h"
#include "framework/pickers/MouseEvent.h"
#include "framework/pickers/MouseInputController.h"
#include "framework/pickers/TouchInputController.h"

using cobrill::ComponentProxy;
using cobrill::Function;
using cobrill::MouseEvent;
using cobrill::MouseInputController;
using engine::Vector2;
using engine::Vector3;

namespace {

// Records event types in the order of arrival. Function is given the address of the recorder, so a
// Heard must stay where it is for as long as its dispatcher can still call it.
struct Heard {
    std::vector<std::string> events;
    void on(MouseEvent& e) { events.push_back(e.type()); }
    Function fn() { return Function(this, &Heard::on); }
    void listenTo(cobrill::IEventDispatcher* d) {
        // These three types are the ones recorded. Other events a dispatcher may send do not show
        // up in the lists compared by the tests.
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK}) {
            d->addEventListener(type, fn());
        }
    }
};

/// A camera at the origin looking along +z at boxes ten units away, a hidden fade overlay, and scripted input.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input is static and shared between tests, so leftovers have to go before the scripted
        // module is added.
        engine::Input::Reset();
        engine.AddModule(&input);
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->gameObject()->SetTag("MainCamera");
        auto* overlayObject = engine::GameObject::Create("ScreenOverlay");
        overlayObject->AddComponent<engine::Image>();
        overlay = overlayObject->AddComponent<cobrill::ScreenOverlay>();
    }
    void TearDown() override {
        // input is declared after engine and so is destroyed before it. Removing the module here
        // keeps the engine from holding a pointer to a dead object.
        engine.RemoveModule(&input);
        engine::Input::Reset();
        // The touch test turns this off. Restoring it here works even when that test stops early.
        engine::Input::SetSimulateMouseWithTouches(true);
    }
    engine::GameObject* box(const std::string& name, const Vector3& position, bool withProxy) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        // Boxes are 2 wide and the tests set neighbours 4 apart, so a point at the centre of one
        // never hits the other.
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 2, 2));
        if (withProxy) go->AddComponent<ComponentProxy>();
        return go;
    }
    Vector2 screenOf(const engine::GameObject* go) const {
        const Vector3 s = camera->WorldToScreenPoint(go->transform()->position());
        // The depth in z is dropped, as the scripted mouse and touches work in two dimensions.
        return {s.x, s.y};
    }
    void press(const Vector2& at) {
        // The pointer is moved before the button changes, so that the press in this tick counts at
        // the new position.
        input.MoveMouse(at);
        input.PressMouse();
        engine.Tick(0.02f);
    }
    void release(const Vector2& at) {
        input.MoveMouse(at);
        input.ReleaseMouse();
        engine.Tick(0.02f);
    }
    void touch(const Vector2& from, const Vector2& to) {
        // Begin, move and end get a tick each, so the controller meets them as separate phases.
        input.BeginTouch(1, from);
        engine.Tick(0.02f);
        input.MoveTouch(1, to);
        engine.Tick(0.02f);
        input.EndTouch(1);
        engine.Tick(0.02f);
    }

    engine::Engine engine;
    engine::ScriptedInput input;
    engine::Camera* camera = nullptr;
    cobrill::ScreenOverlay* overlay = nullptr;
};

}  // namespace

TEST_F(PickerTest, MousePressAndReleaseOnAProxy) {
    auto* controller = engine::GameObject::Create("input")->AddComponent<MouseInputController>();
    auto* target = box("target", Vector3(0, 0, 10), true);
    auto* proxy = target->GetComponent<ComponentProxy>();
    Heard onProxy, onController;
    onProxy.listenTo(proxy);
    onController.listenTo(controller);
    engine.Tick(0.02f);
    const Vector2 at = screenOf(target);

    // The distance between press and release decides about the click: 4 px still makes one, 6 px
    // does not. "mouseUp" is sent in both cases, because the pointer is still on the box.
    struct Case {
        const char* name;
        Vector2 moved;
        bool enabled;
        std::vector<std::string> proxyHears;
    } cases[] = {
        {"4 px", {4, 0}, true, {"mouseDown", "mouseUp", "click"}},
        {"6 px", {0, 6}, true, {"mouseDown", "mouseUp"}},
        {"mouse disabled", {0, 0}, false, {}},
    };
    for (const Case& c : cases) {
        // The recorders stay attached throughout the loop, so they must be emptied before each
        // case.
        onProxy.events.clear();
        onController.events.clear();
        proxy->setMouseEnabled(c.enabled);
        press(at);
        release(at + c.moved);
        EXPECT_EQ(onProxy.events, c.proxyHears) << c.name;
        // A press on an object without an enabled proxy goes to the controller.
        EXPECT_EQ(onController.events, c.enabled ? std::vector<std::string>{} : std::vector<std::string>{"mouseDown"})
            << c.name;
    }
}

TEST_F(PickerTest, MousePressesThatReachNoProxy) {
    auto* controller = engine::GameObject::Create("input")->AddComponent<MouseInputController>();
    auto* plain = box("plain", Vector3(0, 0, 10), false);
    auto* target = box("target", Vector3(4, 0, 10), true);
    Heard onProxy, onController;
    onProxy.listenTo(target->GetComponent<ComponentProxy>());
    onController.listenTo(controller);
    engine.Tick(0.02f);

    // The box has a collider but no proxy, so the press is a hit that falls to the controller.
    // Over empty sky nothing is hit and not even the controller hears of it.
    press(screenOf(plain));
    release(screenOf(plain));
    EXPECT_EQ(onController.events, (std::vector<std::string>{"mouseDown"})) << "the release sends nothing";

    onController.events.clear();
    press(Vector2(1, 1));  // empty sky
    release(Vector2(1, 1));
    EXPECT_TRUE(onController.events.empty());

    press(screenOf(plain));
    release(screenOf(target));  // released on another proxy: its "mouseUp", no click
    EXPECT_EQ(onProxy.events, (std::vector<std::string>{"mouseUp"}));

    onProxy.events.clear();
    onController.events.clear();
    // This step comes last because the overlay is not taken down again and would swallow the
    // presses of the steps above.
    overlay->fadeIn(1, 0, false);
    press(screenOf(target));
    release(screenOf(target));
    EXPECT_TRUE(onProxy.events.empty()) << "the fade overlay is showing";
    EXPECT_TRUE(onController.events.empty());
}

TEST_F(PickerTest, RaycastUpperPicksTheGreatestOrderAlongTheRay) {
    // The three boxes lie one behind the other on the camera axis, so a single screen point hits
    // them all.
    auto* nearBox = box("near", Vector3(0, 0, 10), true);
    auto* farBox = box("far", Vector3(0, 0, 20), true);
    auto* farthest = box("farthest", Vector3(0, 0, 30), true);
    engine.Tick(0.02f);
    const Vector3 at(screenOf(nearBox), 0);
    nearBox->GetComponent<ComponentProxy>()->setOrderInCollider(1);
    farBox->GetComponent<ComponentProxy>()->setOrderInCollider(3);
    farthest->GetComponent<ComponentProxy>()->setOrderInCollider(3);
    // Order outranks distance: the far box with 3 beats the near one with 1. Between two boxes of
    // order 3 the one nearer to the camera wins.
    EXPECT_EQ(MouseInputController::raycastUpper(at), farBox->GetComponent<ComponentProxy>()) << "first of equals";

    // A disabled proxy is passed over even though its order is the greatest, which leaves 1
    // against -1.
    farBox->GetComponent<ComponentProxy>()->setMouseEnabled(false);
    farthest->GetComponent<ComponentProxy>()->setOrderInCollider(-1);
    EXPECT_EQ(MouseInputController::raycastUpper(at), nearBox->GetComponent<ComponentProxy>());
    // The ray through the corner of the screen meets no collider, and the result is null.
    EXPECT_EQ(MouseInputController::raycastUpper(Vector3(1, 1, 0)), nullptr);
}

TEST_F(PickerTest, TouchTapsClickTheProxyTheyStartedAndEndedOn) {
    // Keeps the touches from acting as mouse input as well, so that what is heard comes from the
    // touch controller.
    engine::Input::SetSimulateMouseWithTouches(false);
    auto* controller = engine::GameObject::Create("input")->AddComponent<cobrill::TouchInputController>();
    auto* target = box("target", Vector3(0, 0, 10), true);
    auto* other = box("other", Vector3(4, 0, 10), true);
    Heard onTarget, onOther;
    onTarget.listenTo(target->GetComponent<ComponentProxy>());
    onOther.listenTo(other->GetComponent<ComponentProxy>());
    engine.Tick(0.02f);
    const Vector2 at = screenOf(target);

    // A tap must end less than 20 px from its start: 19 still clicks and 20 does not. The
    // remembered object is let go after the click.
    touch(at, at + Vector2(19, 0));
    EXPECT_EQ(onTarget.events, (std::vector<std::string>{"click"}));
    EXPECT_EQ(controller->touchObject(), nullptr);

    onTarget.events.clear();
    touch(at, at + Vector2(0, 20));
    EXPECT_TRUE(onTarget.events.empty()) << "20 px is too far";

    touch(at, screenOf(other));
    EXPECT_TRUE(onTarget.events.empty());
    EXPECT_TRUE(onOther.events.empty());
    EXPECT_EQ(controller->touchObject(), nullptr) << "a release on another object clears the remembered one";

    touch(at, Vector2(1, 1));
    EXPECT_EQ(controller->touchObject(), target) << "a release on nothing keeps it";

    overlay->fadeIn(1, 0, false);
    // The target is still remembered from the touch before, and it is touched again without
    // moving, so the overlay is all that prevents a click.
    touch(at, at);
    EXPECT_TRUE(onTarget.events.empty());
}
