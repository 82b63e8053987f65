/*
 * Checks where the camera's zoom, distance and look-ahead settle for a car whose speed and
 * position are scripted. The fixture puts the control on a camera, disables the car's own
 * behaviour and makes it the target; Steps then moves the car and ticks the engine at a fixed
 * 0.02. Calling SetTargetCar again starts a new case from the resting view, so cases in one loop
 * stay independent.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "race/screens/CameraControl.h"
#include "race/vehicles/Car.h"

using engine::Vector3;

namespace {

class CameraControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* camObject = engine::GameObject::Create("Main Camera");
        cam = camObject->AddComponent<engine::Camera>();
        control = camObject->AddComponent<CameraControl>();
        car = engine::GameObject::Create("vehicle_Test")->AddComponent<Car>();
        car->SetEnabled(false);  // the test scripts its speed and position
        car->transform()->SetPosition(Vector3(10.0f, 0.0f, 5.0f));
        // One tick passes before the target is set, so the new components have been through a
        // frame by then.
        world.Tick(0.02f);
        control->SetTargetCar(car);
    }
    /// One physics step per frame; the car moves `move` before each.
    void Steps(int n, const Vector3& move = Vector3::zero) {
        // The move comes before the tick, so the camera reacts to it within the same step.
        for (int i = 0; i < n; ++i) {
            car->transform()->SetPosition(car->transform()->position() + move);
            world.Tick(0.02f);
        }
    }

    // Constructed with the fixture, before SetUp creates any object. The pointers below are
    // borrowed and nothing here deletes them.
    engine::Engine world;
    engine::Camera* cam = nullptr;
    CameraControl* control = nullptr;
    Car* car = nullptr;
};

TEST_F(CameraControlTest, AtRestItSitsCloseBehindTheCar) {
    EXPECT_EQ(CameraControl::instance(), control);
    Steps(100);
    // The expected place is an arm of 44.5, the resting distance, turned by fixed angles and added
    // to the car's position, so the car's own heading plays no part.
    const Vector3 expected =
        car->transform()->position() + engine::Quaternion::Euler(35.0f, 45.0f, 0.0f) * Vector3(0.0f, 0.0f, -44.5f);
    EXPECT_NEAR(Vector3::Distance(control->transform()->position(), expected), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 9.0f);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 24.5f);
    EXPECT_FLOAT_EQ(control->distance, 44.5f);
}

// The zoom stops short of its aim by the dead band: 2.5 for the size, 0.5 for the field of view.
TEST_F(CameraControlTest, ZoomFollowsSpeedOutsideTheDeadBandsOnly) {
    struct Case {
        float speed;
        float wantedSize, wantedFov, wantedDistance;
        float sizeLo, sizeHi;  // where the size settles
        float fovLo, fovHi;
        bool distanceMoves;
    };
    // Aims grow linearly from rest (9, 24.5, 44.5) to the values at 14500. For 1450, a tenth of
    // that, the size aim is 9 + 0.1 * 7 = 9.7 and the field of view aim 24.5 + 0.1 * 9 = 25.4. The
    // size gap of 0.7 is under 2.5, so it stays at 9; the other gap of 0.9 is over 0.5, so it
    // moves to about 24.9.
    const Case cases[] = {
        {14500.0f, 16.0f, 33.5f, 73.5f, 13.5f, 13.61f, 33.0f, 33.03f, true},
        {725.0f, 9.35f, 24.95f, 45.95f, 9.0f, 9.0f, 24.5f, 24.5f, false},   // inside both bands
        {1450.0f, 9.7f, 25.4f, 47.4f, 9.0f, 9.0f, 24.9f, 24.92f, true},     // only the field of view moves
        {29000.0f, 16.0f, 33.5f, 73.5f, 13.5f, 13.61f, 33.0f, 33.03f, true},  // beyond top speed: clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // Puts the lens back to rest. Without it the second case would start from the 13.5 left by
        // the first and could not end at exactly 9.
        control->SetTargetCar(car);
        car->_curSpeed = c.speed;
        Steps(400);
        EXPECT_NEAR(control->_wantedOrthographicSize, c.wantedSize, 1e-3f);
        EXPECT_NEAR(control->_wantedFov, c.wantedFov, 1e-3f);
        EXPECT_NEAR(control->_wantedDistance, c.wantedDistance, 1e-3f);
        EXPECT_GE(cam->orthographicSize(), c.sizeLo - 1e-4f);
        EXPECT_LE(cam->orthographicSize(), c.sizeHi + 1e-4f);
        EXPECT_GE(cam->fieldOfView(), c.fovLo - 1e-4f);
        EXPECT_LE(cam->fieldOfView(), c.fovHi + 1e-4f);
        if (c.distanceMoves) {
            EXPECT_GT(control->distance, 44.5f);
            // Even after 400 steps the distance stays short of its aim, so only the range is
            // checked.
            EXPECT_LT(control->distance, c.wantedDistance);
        } else {
            EXPECT_FLOAT_EQ(control->distance, 44.5f);
        }
    }
}

TEST_F(CameraControlTest, LooksAheadAlongTheDirectionOfTravelAtSpeed) {
    struct Case {
        float speed;
        float ahead;
    };
    for (const Case c : {Case{14500.0f, 19.0f}, Case{7250.0f, 10.0f}, Case{100.0f, 0.0f}}) {
        SCOPED_TRACE(c.speed);
        control->SetTargetCar(car);
        // The eased offset is cleared by hand so that each case builds up from zero and not from
        // the previous case's value.
        control->wDirAdd = Vector3::zero;
        car->_curSpeed = c.speed;
        // The car travels towards negative z, hence the minus signs below. The 0.5 moved per step
        // is also what targetSpeed must report, whatever _curSpeed says.
        Steps(300, Vector3(0.0f, 0.0f, -0.5f));
        EXPECT_NEAR(control->dirAdd.z, -c.ahead, 1e-3f);
        EXPECT_NEAR(control->dirAdd.x, 0.0f, 1e-4f);
        // The eased value only approaches its aim, so it gets a wider tolerance than dirAdd.
        EXPECT_NEAR(control->wDirAdd.z, -c.ahead, 0.05f);
        EXPECT_NEAR(control->targetSpeed, 0.5f, 1e-4f);
    }
}

TEST_F(CameraControlTest, FurtherCamerasAndTheSnapshotCameraCopyTheLens) {
    auto* extra = engine::GameObject::Create("Extra")->AddComponent<engine::Camera>();
    control->cameras.emplace_back(extra);
    // Top speed makes the zoom leave its resting values, so a match shows copying and not equal
    // defaults.
    car->_curSpeed = 14500.0f;
    Steps(50);
    EXPECT_FLOAT_EQ(extra->orthographicSize(), cam->orthographicSize());
    EXPECT_FLOAT_EQ(extra->fieldOfView(), cam->fieldOfView());

    auto* snapshot = engine::GameObject::Create("Snapshot")->AddComponent<engine::Camera>();
    control->UpdatePaparazzoCamera(snapshot);
    EXPECT_FLOAT_EQ(snapshot->fieldOfView(), cam->fieldOfView());
    EXPECT_NEAR(Vector3::Distance(snapshot->transform()->position(), control->transform()->position()), 0.0f, 1e-4f);
    // No expectation follows: returning normally from a null camera is the whole check.
    control->UpdatePaparazzoCamera(nullptr);  // a rig without a camera
}

}  // namespace
