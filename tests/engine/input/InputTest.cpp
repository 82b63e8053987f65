/*
 * Drives the engine's input state one frame at a time and checks what game code would read from
 * it. The fixture registers a ScriptedInput module with an Engine, and frame() ticks that engine
 * by a sixtieth of a second. Actions are either scheduled for a numbered frame or called directly
 * between ticks, and they show up in Input's static queries after the next tick. Since that state
 * is static, it is reset before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must run before the module is added and ticked: a key left held by an earlier test would
        // otherwise still read as held here.
        Input::Reset();
        engine_.AddModule(&input_);
    }
    // The engine was given the address of input_, and members are destroyed in reverse order,
    // input_ before engine_. Unregistering here keeps the engine from being left with a pointer to
    // a destroyed module.
    void TearDown() override { engine_.RemoveModule(&input_); }
    void frame() { engine_.Tick(1.0f / 60); }

    // "D" down this frame, "H" held, "U" released this frame, "-" none.
    static std::string keyState(const char* key) {
        std::string s;
        if (Input::GetKeyDown(key)) s += "D";
        if (Input::GetKey(key)) s += "H";
        if (Input::GetKeyUp(key)) s += "U";
        return s.empty() ? "-" : s;
    }

    Engine engine_;
    ScriptedInput input_;
};

TEST_F(InputTest, ScriptedKeysArePressedHeldAndReleasedOverFrames) {
    // Frames count from 0, so w goes down in the second tick. The steps are added in the order 1,
    // 4, 2, which shows that they need not be sorted.
    input_.At(1, [](ScriptedInput& in) { in.PressKey("w"); });
    input_.At(4, [](ScriptedInput& in) { in.ReleaseKey("w"); });
    // A tap is down for one frame and released in the next: "DH" at index 2, "U" at index 3.
    input_.At(2, [](ScriptedInput& in) { in.TapKey("space"); });
    std::vector<std::string> w, space;
    for (int i = 0; i < 6; ++i) {
        frame();
        w.push_back(keyState("w"));
        space.push_back(keyState("space"));
    }
    EXPECT_EQ(w, (std::vector<std::string>{"-", "DH", "H", "H", "U", "-"}));
    EXPECT_EQ(space, (std::vector<std::string>{"-", "-", "DH", "U", "-", "-"}));
    EXPECT_FALSE(Input::GetKey("s"));
}

TEST_F(InputTest, MouseIsFingerZeroWithTouchPhases) {
    input_.MoveMouse({100, 50});
    input_.PressMouse();
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));

    frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input_.MoveMouse({110, 55});
    frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 5));
    input_.ReleaseMouse();
    frame();
    // An ended touch is still listed for the one frame that reports Ended, and is gone on the
    // next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, QuickClickStillBeginsBeforeItEnds) {
    // Both calls land before a single tick. The release is held over to the second frame, so code
    // that polls once per frame sees Began and then Ended.
    input_.PressMouse();
    input_.ReleaseMouse();
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingersKeepTheirIdsAndOrder) {
    input_.BeginTouch(1, {10, 10});
    input_.BeginTouch(2, {500, 10});
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    input_.EndTouch(1);
    input_.MoveTouch(2, {520, 10});
    frame();
    // The ended finger 1 still occupies index 0 in this frame, so finger 2 stays at index 1. It
    // moves down to index 0 one frame later.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    input_.CancelTouch(2);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range gives a default touch";
}

TEST_F(InputTest, HorizontalFromKeysEasesAndFromTheStickDirectly) {
    input_.PressKey("d");
    frame();
    // One tick of 1/60 s moves the axis by 0.05, or 3 units per second. Full deflection takes 20
    // ticks, so the 30 below are enough.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-4);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
    input_.ReleaseKey("d");
    input_.PressKey("left");
    frame();
    // The axis stood at 1. Without the snap, one step would give 0.95 rather than -0.05.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4) << "reversing snaps through zero";
    input_.ReleaseKey("left");
    input_.SetAxis("Horizontal", 0.6f);
    input_.PressButton("A_Button");
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.6f);
    EXPECT_TRUE(Input::GetButtonDown("A_Button"));
    frame();
    EXPECT_TRUE(Input::GetButton("A_Button"));
    EXPECT_FALSE(Input::GetButtonDown("A_Button"));
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0);
}

}  // namespace
