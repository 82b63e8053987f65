/*
 * Spawns car templates from the content folder and checks what their special bodies do over time:
 * which controller each one carries, how the snow spray follows explosions, and how the carriage
 * rocks its passengers. The last test leaves the templates aside and casts a single spring against
 * a box built in code. Each test steps its own engine in frames of 0.02 s, with gravity off on the
 * bodies, so that movement comes only from the behaviour under test. The cast of a body to its own
 * controller type relies on the pairs listed in the first test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioContent.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContent.h"
#include "fixtures/race/vehicles/CarRig.h"
#include "race/vehicles/CarriageController.h"
#include "race/vehicles/MotorcycleController.h"
#include "race/vehicles/SnowScooterController.h"
#include "race/vehicles/Spring.h"
#include "race/vehicles/VehicleContent.h"

using engine::Vector3;

namespace {

/// The shipped car templates, spawned as a race spawns them.
class BodyVariantsTest : public ::testing::Test {
protected:
    // The content root and the component types are set up before the first template is loaded. The
    // root is shared by the whole process, so TearDown puts it back.
    void SetUp() override {
        engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/content");
        engine::AudioContent::Register();
        engine::RenderContent::Register();
        velmora::VehicleContent::Register();
    }
    void TearDown() override { engine::Resources::ResetRoot(); }

    // Returns null when the template does not load, so callers assert on the result before using
    // it. Gravity is turned off before Init because there is no ground here and the car would fall
    // during the test.
    Car* Spawn(const std::string& name) {
        carrig::EnsureDebrisManager();
        auto prefab = engine::Resources::Load<engine::GameObject>("Cars/" + name);
        if (!prefab) return nullptr;
        Car* car = engine::Object::Instantiate(prefab.get())->GetComponent<Car>();
        car->_rigidbody->SetUseGravity(false);
        car->Init();
        return car;
    }
    engine::Engine engine;
};

TEST_F(BodyVariantsTest, SpecialCarsCarryTheirBodiesAndTwoWheelersHoldTheirWheels) {
    struct Case {
        const char* car;
        const char* body;  // on "Body"
        const char* root;  // the two-wheeler family on the car itself, or none
        size_t wheels;     // held by it
    } cases[] = {
        {"Tractor", "TractorController", nullptr, 0},     {"Cart", "CartController", nullptr, 0},
        {"Carriage", "CarriageController", nullptr, 0},   {"FlyingSaucer", "FlyingSaucerController", nullptr, 0},
        {"SnowScooter", "SnowScooterController", nullptr, 0}, {"BigFoot", "BigFootController", nullptr, 0},
        {"Bobsleigh", "BobsleighController", nullptr, 0}, {"FormulaOne", "DestructibleVehicle", nullptr, 0},
        {"Motorcycle", "DestructibleVehicle", "MotorcycleController", 2},
        {"Sidecar", "DestructibleVehicle", "SidecarController", 3},
    };
    // The body is looked up through the car, and the two-wheeler family as a VehicleBase on the
    // car's own object. A null root in the table demands that no such component exists, so an
    // ordinary car that gained one would fail too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        Car* car = Spawn(c.car);
        ASSERT_NE(car, nullptr);
        ASSERT_NE(car->destructibleVehicle.get(), nullptr);
        EXPECT_STREQ(car->destructibleVehicle->typeName(), c.body);
        auto* family = car->GetComponent<VehicleBase>();
        if (c.root == nullptr) {
            EXPECT_EQ(family, nullptr);
            continue;
        }
        ASSERT_NE(family, nullptr);
        EXPECT_STREQ(family->typeName(), c.root);
        EXPECT_EQ(family->_wheels.size(), c.wheels);
        // Without a speed the wheels stay where they were set.
        const Vector3 rest = family->_wheels[0]->localPosition();
        engine.RunFrames(10, 0.02f);
        EXPECT_EQ(family->_wheels[0]->localPosition(), rest);
    }
}

TEST_F(BodyVariantsTest, SnowSprayStopsWhileExplodedAndPlaysAgainAfterEachReassembly) {
    Car* car = Spawn("SnowScooter");
    ASSERT_NE(car, nullptr);
    auto* body = static_cast<SnowScooterController*>(car->destructibleVehicle.get());
    ASSERT_NE(body->snowParticles.get(), nullptr);
    engine.RunFrames(2, 0.02f);
    EXPECT_TRUE(body->snowParticles->isPlaying());
    // Two rounds are needed because the wait changes and because a leftover subscription would
    // show only at the second explosion. The first 60 frames are 1.2 s, short of either wait. With
    // 150 more the total is 4.2 s, beyond the longer wait of 2.5 s and the further second until
    // the car drives.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        car->Explode();
        EXPECT_FALSE(body->snowParticles->isPlaying());
        engine.RunFrames(60, 0.02f);  // still waiting (1.75 s, then 2.5 s)
        EXPECT_FALSE(body->snowParticles->isPlaying());
        engine.RunFrames(150, 0.02f);
        EXPECT_FALSE(car->isDestroyed);
        EXPECT_TRUE(body->snowParticles->isPlaying());
        // Nothing stays subscribed, so the next explosion restarts the spray once, not twice.
        EXPECT_FALSE(body->onFactoryRestoreEvent.HasListeners());
    }
}

TEST_F(BodyVariantsTest, CarriageDriverAndPassengerBobInOppositePhaseWhileTheBodyRocks) {
    Car* car = Spawn("Carriage");
    ASSERT_NE(car, nullptr);
    auto* body = static_cast<CarriageController*>(car->destructibleVehicle.get());
    engine.RunFrames(37, 0.02f);
    ASSERT_NE(body->avatar_1_Transform.get(), nullptr);
    ASSERT_NE(body->avatar_2_Transform.get(), nullptr);
    // Both offsets are measured from the stored seat positions and follow a circle of radius 0.25.
    // At 0.74 s, which is 37 frames, t is 3.7: the driver is then at about y -0.212 and z -0.132,
    // and the passenger at the same values with the signs turned.
    const float t = engine::Time::timeSinceLevelLoad() * 5.0f;
    const Vector3 driver = body->avatar_1_Transform->localPosition() - body->avatar_1_Position;
    const Vector3 passenger = body->avatar_2_Transform->localPosition() - body->avatar_2_Position;
    EXPECT_NEAR(driver.y, std::cos(t) * 0.25f, 1e-4f);
    EXPECT_NEAR(driver.z, std::sin(t) * 0.25f, 1e-4f);
    EXPECT_NEAR(passenger.y, -driver.y, 1e-4f);
    EXPECT_NEAR(passenger.z, -driver.z, 1e-4f);
    // Rocking about the left axis: positive angles lift the nose.
    const engine::Quaternion rock = body->transform()->localRotation();
    // The x part of a quaternion is the sine of half the angle, so dividing by 360 halves the
    // angle and turns degrees into radians in one step. The rock swings by up to 10 degrees. At t
    // = 3.7 it is about -5.3 degrees, which gives x near 0.046.
    EXPECT_NEAR(rock.x, -std::sin(std::sin(t) * 10.0f * 3.14159265f / 360.0f), 1e-4f);
}

/// A spring at height 0.5 over a box, on a body that floats without gravity.
struct SpringRig {
    engine::Rigidbody* body = nullptr;
    fennick::Spring* spring = nullptr;
    engine::GameObject* ground = nullptr;
    // The box is 1 thick, so its untilted top lies 0.5 above groundY. The car and wheel are on
    // layer 2 and the spring's mask leaves that layer out; otherwise the cast could meet the car's
    // own box first.
    SpringRig(float groundTilt, float groundY, bool dynamicGround) {
        ground = engine::GameObject::Create("Ground");
        ground->transform()->SetPositionAndRotation(Vector3(0, groundY, 0), engine::Quaternion::Euler(groundTilt, 0, 0));
        ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20, 1, 20));
        if (dynamicGround) ground->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        auto* car = engine::GameObject::Create("Sprung");
        car->transform()->SetPosition(Vector3(0, 0.5f, 0));
        body = car->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        car->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.2f, 0.2f, 0.2f));
        auto* wheel = engine::GameObject::Create("Wheel", car->transform());
        spring = wheel->AddComponent<fennick::Spring>();
        spring->isApplyForceToDynamic = true;
        spring->layer = ~(1 << 2);
        wheel->SetLayer(2);
        car->SetLayer(2);
    }
};

TEST_F(BodyVariantsTest, SpringPushesOffGroundButNotOffASteepWallAndForgetsABodyGone) {
    {
        SpringRig flat(0.0f, -0.5f, true);  // the top face 0.5 below
        engine.RunFrames(1, 0.02f);
        EXPECT_NEAR(flat.spring->CurrentLength(), 0.5f, 0.02f);
        EXPECT_TRUE(flat.spring->IsGrounded());
        EXPECT_GT(flat.body->velocity().y, 0.0f);
        ASSERT_EQ(flat.spring->HitRigidbody(), flat.ground->GetComponent<engine::Rigidbody>());
        EXPECT_FALSE(flat.spring->IsHitObjectIsStatic());
        // The body below leaves: the spring lets go of it at the next cast.
        flat.ground->transform()->SetPosition(Vector3(0, -50, 0));
        flat.body->SetVelocity(Vector3::zero);
        engine.RunFrames(1, 0.02f);
        EXPECT_EQ(flat.spring->HitRigidbody(), nullptr);
        EXPECT_TRUE(flat.spring->IsHitObjectIsStatic());
        engine::Object::Destroy(flat.ground);
        engine::Object::Destroy(flat.body->gameObject());
    }
    // Runs a frame after the two Destroy calls, before the next rig is built at the same place.
    engine.RunFrames(1, 0.02f);
    // Tilted by 60 degrees, the top face crosses the vertical through the spring at 0.5 / cos 60 =
    // 1 above the box's centre, so at y = -0.2, which is 0.7 below the spring. The hit is still
    // recorded, but the spring stays at its rest length and gives no push.
    SpringRig steep(60.0f, -1.2f, false);  // met 0.7 below, with a normal 60 degrees off vertical: 0.5 < 0.6
    engine.RunFrames(1, 0.02f);
    ASSERT_NE(steep.spring->RaycastHit().collider.get(), nullptr);
    EXPECT_FLOAT_EQ(steep.spring->CurrentLength(), steep.spring->restLength);
    EXPECT_FALSE(steep.spring->IsGrounded());
    EXPECT_EQ(steep.body->velocity(), Vector3::zero);
}

}  // namespace
