/*
 * Loads the listed car prefabs from the content tree, checks their tags, health, mass, trigger and
 * cube layout, then blows each one up and waits for it to be whole again. A second test drives one
 * template across flat ground. The fixture sets the resource root and registers audio, render and
 * vehicle content before a test body loads a prefab. Cars are set up in one order throughout:
 * engine, debris manager, prefab, instance, then Init.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioContent.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContent.h"
#include "fixtures/race/vehicles/CarRig.h"
#include "race/vehicles/VehicleContent.h"

namespace {

// Each name is joined to "Cars/" to form a resource path, so a new template is not covered until
// it is added here.
const char* const kCars[] = {"FormulaOne", "BugCar",      "Handcart",    "BathroomDuck", "Tractor",
                             "Buggy",      "Wrecker",     "Cart",        "FormulaRetro", "Sidecar",
                             "Bobsleigh",  "BigFoot",     "SnowScooter", "Police",       "Motorcycle",
                             "Truck",      "Carriage",    "FormulaTwo",  "TrojanHorse",  "MoonBuggy",
                             "MoonRover",  "FlyingSaucer", "MaximumCar", "MinimumCar",   "Truck1"};

class CarTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/content");
        engine::AudioContent::Register();
        engine::RenderContent::Register();
        velmora::VehicleContent::Register();
    }
    void TearDown() override { engine::Resources::ResetRoot(); }
};

TEST_F(CarTemplatesTest, EveryCarLoadsAsARacingCarWithAWholeBody) {
    for (const char* name : kCars) {
        // Engine and log capture live for one pass of the loop, so the error count at the end
        // belongs to this car alone.
        engine::Engine engine;
        engine::LogCapture log;
        carrig::EnsureDebrisManager();
        auto prefab = engine::Resources::Load<engine::GameObject>(std::string("Cars/") + name);
        // A failed ASSERT leaves the whole test, so the cars after this one go unchecked; a failed
        // EXPECT lets the loop go on.
        ASSERT_NE(prefab, nullptr) << name;
        engine::GameObject* go = engine::Object::Instantiate(prefab.get());
        Car* car = go->GetComponent<Car>();
        ASSERT_NE(car, nullptr) << name;
        car->Init();
        EXPECT_TRUE(go->CompareTag("Car")) << name;
        EXPECT_EQ(go->layer(), 0) << name;
        DestructibleVehicle* body = car->destructibleVehicle.get();
        ASSERT_NE(body, nullptr) << name;
        EXPECT_GE(body->maxHealth(), 20) << name;
        EXPECT_EQ(body->health(), body->maxHealth()) << name;
        EXPECT_FLOAT_EQ(car->_rigidbody->mass(), body->weight()) << name;
        EXPECT_EQ(car->skidmarksTransform.size(), 2u) << name;
        auto* trigger = go->transform()->Find("Trigger")->GetComponent<engine::Collider>();
        ASSERT_NE(trigger, nullptr) << name;
        EXPECT_TRUE(trigger->isTrigger()) << name;
        EXPECT_FALSE(trigger->CompareTag("Car")) << name;
        // Every cube in a cell of its own.
        std::set<std::array<int, 3>> cells;
        for (ParticleData* cube : body->_particleDataList) {
            int x, y, z;
            ASSERT_TRUE(DestructibleVehicle::cellOf(cube->_originalPosition, x, y, z)) << name;
            // Two cubes sharing a cell collapse into one set entry, which leaves the set smaller
            // than the cube list.
            cells.insert({x, y, z});
        }
        EXPECT_EQ(cells.size(), body->_particleDataList.size()) << name;
        auto* look = body->_particleDataList.front()->transform()->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(look, nullptr) << name;
        EXPECT_FALSE(look->sharedMaterials().empty()) << name;

        // The debris templates are there: the car explodes and comes back whole.
        engine.Tick(0.02f);
        // Static, so the zero holds for all bodies and outlives this car.
        DestructibleVehicle::_delayShift = 0.0f;
        car->Explode();
        // Counted before another frame runs: an explosion must turn every cube into one piece of
        // debris at once.
        EXPECT_EQ(VehicleParticleManager::instance()->_particleList.size(), static_cast<size_t>(body->maxHealth()));
        // 160 frames of 0.02 s give the car 3.2 s of game time to come back.
        engine.RunFrames(160, 0.02f);
        EXPECT_FALSE(car->isDestroyed) << name;
        EXPECT_EQ(body->health(), body->maxHealth()) << name;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << name;
        EXPECT_FALSE(log.contains("Car body")) << name;
    }
}

TEST_F(CarTemplatesTest, ATemplateCarDrivesOffOnAPlane) {
    engine::Engine engine;
    carrig::MakeGround();
    carrig::EnsureDebrisManager();
    auto prefab = engine::Resources::Load<engine::GameObject>("Cars/FormulaOne");
    ASSERT_NE(prefab, nullptr);
    Car* car = engine::Object::Instantiate(prefab.get())->GetComponent<Car>();
    car->Init();
    car->maxSpeed = 9000;
    car->traction = 35;
    car->acceleration = 30;
    car->torqueAcceleration = 500;
    car->curSurfaceTraction = 1;
    // Two seconds of driving; the move vector is given anew before each frame.
    for (int i = 0; i < 100; ++i) {
        car->SetMoveVector(engine::Vector3(0, 1, 1));
        engine.Tick(0.02f);
    }
    EXPECT_TRUE(car->isOnGround());
    // The bar is a third of the 9000 set as maxSpeed.
    EXPECT_GT(car->GetSpeed(), 3000.0f);
    EXPECT_EQ(car->GetHealth(), car->GetMaxHealth());
}

}  // namespace
