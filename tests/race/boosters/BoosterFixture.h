#pragma once
// Cars of cubes standing still (no gravity, their drivers switched off) around a shared obstacle list, with the
// booster table's pools loaded from the shipped templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/render/RenderContent.h"
#include "fixtures/race/vehicles/CarRig.h"
#include "framework/FrameworkContent.h"
#include "race/ai/AI.h"
#include "race/ai/AIContent.h"
#include "race/boosters/ActionFactory.h"
#include "race/boosters/BoostersContent.h"
#include "race/flow/Racer.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/VehicleContent.h"

namespace boostfx {

struct Racing {
    Car* car = nullptr;
    AI* ai = nullptr;
    carrig::Rig rig;
    std::shared_ptr<Racer> racer;
    int hits = 0;
    float lastHit = 0.0f;
    int slowDowns = 0;
    engine::Vector3 position() const { return car->transform()->position(); }
};

class BoosterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioSystem::UseNullBackend();
        engine::RenderContent::Register();
        engine::AudioContent::Register();
        engine::PhysicsContent::Register();
        velmora::FrameworkContent::Register();
        velmora::VehicleContent::Register();
        velmora::AIContent::Register();
        velmora::BoostersContent::Register();
        engine::Random::InitState(7);
        carrig::MakeGround(1000.0f);
    }

    /// The pools of every booster and projectile, as the race level makes them.
    void Pools() { ActionFactory::create(); }

    /// A car facing +z (yaw in degrees to the right) at `position`; `playerID` 0 is the player's.
    Racing& MakeCar(const std::string& name, engine::Vector3 position, float yaw = 0.0f, int playerID = -1) {
        Racing r;
        carrig::Options o;
        o.position = position;
        o.useGravity = false;
        o.cells = carrig::Block(4, 2, 6);
        r.rig = carrig::BuildCar(name, o);
        r.car = r.rig.car;
        r.car->transform()->SetRotation(engine::Quaternion::AngleAxis(yaw, engine::Vector3::up));
        engine::GameObject* trigger = engine::GameObject::Create("Trigger", r.car->transform());
        auto* box = trigger->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetCenter(engine::Vector3(0, 1, 0));
        box->SetSize(engine::Vector3(3, 2.5f, 5));
        r.ai = r.rig.root->AddComponent<AI>();
        r.ai->SetEnabled(false);
        r.ai->neighbors = obstacles;
        r.ai->isPlayer = playerID >= 0;
        r.racer = std::make_shared<Racer>(r.car, name, playerID, 1.0f);
        if (playerID >= 0) r.racer->RacerAchievements = std::make_shared<RacerAchievements>();
        r.racer->ai = r.ai;
        r.car->racer = r.racer;
        r.ai->racer = r.racer;
        obstacles->push_back(r.car);
        cars.push_back(std::make_unique<Racing>(r));
        Racing* kept = cars.back().get();
        r.car->OnHit.Add([kept](Car*, engine::Vector3 d) {
            ++kept->hits;
            kept->lastHit = d.magnitude();
        });
        r.car->OnSlowDown.Add([kept] { ++kept->slowDowns; });
        return *kept;
    }

    /// Every active component of type T on the scene's root objects, in root order.
    template <class T>
    static std::vector<T*> Live() {
        std::vector<T*> out;
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (go->activeInHierarchy())
                if (T* t = go->GetComponent<T>()) out.push_back(t);
        return out;
    }

    /// Frames of 0.02 s, one physics step each.
    void Steps(int n) { world.RunFrames(n, 0.02f); }
    void Seconds(float s) { Steps(static_cast<int>(s * 50.0f + 0.5f)); }

    engine::Engine world;
    std::shared_ptr<ObstacleList> obstacles = std::make_shared<ObstacleList>();
    std::vector<std::unique_ptr<Racing>> cars;
};

}  // namespace boostfx
