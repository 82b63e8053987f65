/*
 * Checks which control scheme is built for a platform and setting, and what move vector each
 * scheme returns for given fingers or keys. In the vectors, x and z hold the wanted heading in
 * world space and y the drive: 1 forwards, -1 backwards. Most tests walk a table: begin the input,
 * run a frame, compare OutputControl, then release and run frames so the next row starts fresh.
 * Steering by zone or key turns the heading 1.5 rad from the car's own, while the wheel takes its
 * angle from the finger's position and the camera's yaw.
 */
#include <cmath>
#include <vector>

#include "InputFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "race/input/KeyboardControl.h"
#include "race/input/RuderControl.h"
#include "race/input/TouchControl.h"

namespace {
using inputfx::kLeft;
using inputfx::kNowhere;
using inputfx::kRight;
using inputfx::kWheel;
using velmora::SettingData;
using engine::Vector2;
using engine::Vector3;

// The tolerance of 1e-3 leaves room for the tables' values, which are rounded to four digits.
void ExpectVec(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

class InputSchemesTest : public inputfx::InputFixture {};

TEST_F(InputSchemesTest, SettingAndPlatformChooseTheScheme) {
    struct Case {
        const char* platform;
        int setting;
        bool wheel, touch, joystick;  // roots active afterwards (-1 settings fall back to Touch)
    };
    // Setting 7 matches no scheme and must end up as touch. The rows share one controller, so each
    // Build also has to switch off the root the row before had left on.
    const Case cases[] = {
        {"android", 0, false, true, false},
        {"iphone", 1, true, false, false},
        {"android", 2, false, false, true},
        {"android", 7, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.setting));
        engine::InstallSettings::Set("platform", c.platform);
        UseSetting(static_cast<SettingData::ControlType>(c.setting));
        velmora::Control* scheme = Build();
        ASSERT_NE(scheme, nullptr);
        EXPECT_EQ(wheelRoot->activeSelf(), c.wheel);
        EXPECT_EQ(touchRoot->activeSelf(), c.touch);
        EXPECT_EQ(joystickRoot->activeSelf(), c.joystick);
        EXPECT_FALSE(swipeRoot->activeSelf());
        EXPECT_TRUE(scheme->autoGas);
        if (c.setting == 1) {
            EXPECT_NE(dynamic_cast<velmora::RuderControl*>(scheme), nullptr);
        } else {
            // Touch and joystick share one class and differ only in the root they are bound to.
            auto* touch = dynamic_cast<velmora::TouchControl*>(scheme);
            ASSERT_NE(touch, nullptr);
            EXPECT_EQ(touch->RootTransform.get(), c.joystick ? joystickRoot : touchRoot);
        }
    }
    // The desktop keeps the roots as they are and drives from the keyboard.
    engine::InstallSettings::Set("platform", "desktop");
    // The last row left this root off. It is switched on so that a desktop Build which changed the
    // roots would be noticed.
    wheelRoot->SetActive(true);
    velmora::Control* keyboard = Build();
    EXPECT_NE(dynamic_cast<velmora::KeyboardControl*>(keyboard), nullptr);
    EXPECT_TRUE(wheelRoot->activeSelf());
    EXPECT_EQ(keyboard->RootTransform.get(), touchRoot);
}

TEST_F(InputSchemesTest, TouchZonesWithZeroToThreeFingers) {
    struct Case {
        const char* what;
        std::vector<Vector2> fingers;
        Vector3 want;
    };
    // One finger on the right turns 1.5 rad: sin 1.5 = 0.9975 and cos 1.5 = 0.0707. Two on the
    // same side turn 3 rad: sin 3 = 0.1411, cos 3 = -0.9900, almost a full reversal. Opposite
    // sides cancel. A third finger gives straight on, even outside the zones.
    const Case cases[] = {
        {"none", {}, {0, 1, 1}},
        {"one right", {kRight}, {0.9975f, 1, 0.0707f}},
        {"one left", {kLeft}, {-0.9975f, 1, 0.0707f}},
        {"two right", {kRight, kRight}, {0.1411f, 1, -0.9900f}},
        {"one each side", {kLeft, kRight}, {0, 1, 1}},
        {"outside both zones", {kNowhere}, {0, 1, 1}},
        {"three, two in zones", {kRight, kRight, kNowhere}, {0, 1, 1}},
    };
    velmora::Control* scheme = Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < c.fingers.size(); ++i) input.BeginTouch(static_cast<int>(i) + 1, c.fingers[i]);
        Frame();
        ExpectVec(scheme->OutputControl(), c.want);
        for (size_t i = 0; i < c.fingers.size(); ++i) input.EndTouch(static_cast<int>(i) + 1);
        // Two frames pass, so that no lifted finger still counts when the next row uses the same
        // ids.
        Frame();
        Frame();
    }
}

TEST_F(InputSchemesTest, TouchHeadingFollowsTheCar) {
    // The turn adds to the car's yaw: 90 degrees plus 1.5 rad (85.9 degrees) is 175.9 degrees,
    // whose sine is 0.0707 and cosine -0.9975.
    car->transform()->SetRotation(engine::Quaternion::AngleAxis(90, Vector3::up));
    velmora::Control* scheme = Build();
    input.BeginTouch(1, kRight);
    Frame();
    // Facing +x, a right turn of 1.5 rad points nearly at -z.
    ExpectVec(scheme->OutputControl(), {0.0707f, 1, -0.9975f});
}

TEST_F(InputSchemesTest, KeyboardKeys) {
    engine::InstallSettings::Set("platform", "desktop");
    struct Case {
        std::vector<const char*> keys;
        Vector3 want;
    };
    // No key and "w" both drive forwards. "s" flips only y, so "s" with "d" keeps the same
    // right-hand heading, and "a" with "d" cancel out.
    const Case cases[] = {
        {{}, {0, 1, 1}},
        {{"w"}, {0, 1, 1}},
        {{"s"}, {0, -1, 1}},
        {{"d"}, {0.9975f, 1, 0.0707f}},
        {{"a"}, {-0.9975f, 1, 0.0707f}},
        {{"s", "d"}, {0.9975f, -1, 0.0707f}},
        {{"a", "d"}, {0, 1, 1}},
    };
    velmora::Control* scheme = Build();
    for (const Case& c : cases) {
        std::string keys;
        for (const char* k : c.keys) keys += std::string(k) + " ";
        SCOPED_TRACE(keys);
        for (const char* k : c.keys) input.PressKey(k);
        Frame();
        ExpectVec(scheme->OutputControl(), c.want);
        for (const char* k : c.keys) input.ReleaseKey(k);
        Frame();
    }
}

TEST_F(InputSchemesTest, SteeringWheelAngle) {
    engine::InstallSettings::Set("platform", "android");
    UseSetting(SettingData::ControlType::SteeringWheel);
    struct Case {
        const char* what;
        Vector2 finger;
        float yaw;
        Vector3 want;
    };
    // The heading is the finger's angle around the wheel's centre plus the camera yaw. Above the
    // centre is 0 degrees, so yaw 45 gives sin 45 = cos 45 = 0.7071; to the right is 90 degrees,
    // giving x = 1 and z = 0.
    const Case cases[] = {
        {"above, yaw 0", {kWheel.x, kWheel.y + 60}, 0, {0, 1, 1}},
        {"above, yaw 45", {kWheel.x, kWheel.y + 60}, 45, {0.7071f, 1, 0.7071f}},
        {"right, yaw 0", {kWheel.x + 60, kWheel.y}, 0, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        velmora::Control::cameraYaw = [yaw = c.yaw] { return yaw; };
        auto* wheel = dynamic_cast<velmora::RuderControl*>(Build());
        ASSERT_NE(wheel, nullptr);
        input.BeginTouch(1, c.finger);
        Frame();
        // Run between the frame that delivers the touch and OutputControl. Afterwards
        // _rudderTouchNum holds the finger's id, and -1 means that no finger holds the wheel.
        wheel->InputUpdate();
        EXPECT_EQ(wheel->_rudderTouchNum, 1);
        ExpectVec(wheel->OutputControl(), c.want);
        EXPECT_TRUE(wheel->inRud);
        if (std::string(c.what) == "above, yaw 0") {
            // Adding 360 before the remainder makes 0, 360 and -360 count as the same angle.
            EXPECT_NEAR(std::fmod(wheel->_angle360 + 360.0f, 360.0f), 0.0f, 1e-3f);
            EXPECT_NEAR(std::fmod(wheel->_rudder->localEulerAngles().z + 360.0f, 360.0f), 0.0f, 1e-3f);
        }
        input.EndTouch(1);
        Frame();
        wheel->InputUpdate();
        EXPECT_EQ(wheel->_rudderTouchNum, -1);
        // Released, the wheel asks for straight on.
        ExpectVec(wheel->OutputControl(), {0, 1, 1});
        Frame();
    }
    // cameraYaw is static and would otherwise keep the last row's yaw for later tests.
    velmora::Control::cameraYaw = nullptr;
}

TEST_F(InputSchemesTest, WheelIgnoresAFingerThatBeganElsewhere) {
    UseSetting(SettingData::ControlType::SteeringWheel);
    auto* wheel = dynamic_cast<velmora::RuderControl*>(Build());
    // The finger starts 600 below the wheel's centre, while the wheel reaches only 100 from it, so
    // it must not be taken up.
    input.BeginTouch(1, kNowhere);
    Frame();
    wheel->InputUpdate();
    EXPECT_EQ(wheel->_rudderTouchNum, -1);
    ExpectVec(wheel->OutputControl(), {0, 1, 1});
    // The gas zone and the nitro element are one child; showing the controls leaves it hidden.
    wheel->ShowControls(true);
    EXPECT_FALSE(wheel->_gas->gameObject()->activeSelf());
}

}  // namespace
