// The garage models the stand, the prize wheel and the feedback stand show: one per catalogue car, made from the
// racing car's own cubes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GlobalSettings.h"
#include "engine/audio/AudioContent.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContent.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/DestructibleVehicle.h"
#include "race/vehicles/VehicleContent.h"

namespace {

std::vector<std::string> CatalogueModels() {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/content/cars.json");
    const auto doc = nlohmann::ordered_json::parse(in);
    std::vector<std::string> names;
    for (const auto& slot : doc["carsSlots"]) names.push_back(slot["prefabName"].get<std::string>());
    return names;
}

class GarageModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/content");
        engine::AudioContent::Register();
        engine::PhysicsContent::Register();
        engine::RenderContent::Register();
        velmora::VehicleContent::Register();
    }
    void TearDown() override { engine::Resources::ResetRoot(); }
};

TEST_F(GarageModelsTest, EveryCatalogueCarHasAStillModelWeighingWhatItsRacingCarWeighsWithinTheWeightBar) {
    const auto names = CatalogueModels();
    ASSERT_EQ(names.size(), 25u);
    for (const std::string& name : names) {
        engine::Engine engine;
        engine::LogCapture log;
        auto model = engine::Resources::Load<engine::GameObject>("Cars/ForGarage/" + name);
        auto racer = engine::Resources::Load<engine::GameObject>("Cars/" + name);
        ASSERT_NE(model, nullptr) << name;
        ASSERT_NE(racer, nullptr) << name;
        engine::GameObject* shown = engine::Object::Instantiate(model.get());
        engine::GameObject* raced = engine::Object::Instantiate(racer.get());

        // Nothing on the stand falls, collides or drives.
        EXPECT_EQ(shown->GetComponentInChildren<engine::Rigidbody>(true), nullptr) << name;
        EXPECT_EQ(shown->GetComponentInChildren<engine::Collider>(true), nullptr) << name;
        EXPECT_EQ(shown->GetComponentInChildren<Car>(true), nullptr) << name;

        auto* body = shown->GetComponentInChildren<DestructibleVehicle>(true);
        auto* raceBody = raced->GetComponentInChildren<DestructibleVehicle>(true);
        ASSERT_NE(body, nullptr) << name;
        ASSERT_NE(raceBody, nullptr) << name;
        EXPECT_EQ(body->maxHealth(), raceBody->maxHealth()) << name;
        EXPECT_FLOAT_EQ(body->weight(), raceBody->weight()) << name;
        EXPECT_GT(body->weight(), 0.0f) << name;
        // The weight bar is scaled for the heaviest car the game is built for; a car beyond it fills the bar
        // whatever it weighs, and its mass makes every graze knock cubes off.
        EXPECT_LE(body->weight(), GlobalSettings::CAR_MAX_WEIGHT) << name;
        // What is drawn is what races: the same renderers.
        EXPECT_EQ(shown->GetComponentsInChildren<engine::MeshRenderer>(true).size(),
                  raced->GetComponentsInChildren<engine::MeshRenderer>(true).size())
            << name;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << name;
    }
}

}  // namespace
