#pragma once
// Small hazard rigs built in code, and helpers to run the scene clock to a given time.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "fixtures/race/vehicles/CarRig.h"

namespace hazfx {

inline engine::GameObject* Child(engine::GameObject* parent, const std::string& name,
                                 const engine::Vector3& local = engine::Vector3::zero) {
    return carrig::Child(parent, name, local);
}

inline engine::Rigidbody* Kinematic(engine::GameObject* go) {
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetIsKinematic(true);
    go->AddComponent<engine::BoxCollider>();
    return rb;
}

/// Runs 60 equal frames that bring the scene clock to `t` seconds.
inline void RunTo(engine::Engine& engine, float t) {
    const float from = engine::Time::timeSinceLevelLoad();
    if (t > from) engine.RunFrames(60, (t - from) / 60.0f);
}

/// A parked car whose near-miss sensor is a child "Trigger". It is held kinematic with its driving model off, so
/// it stays where it is put; hits, explosions and trigger events still reach it.
inline carrig::Rig SensorCar(const std::string& name, const engine::Vector3& position) {
    carrig::Options o;
    o.useGravity = false;
    o.position = position;
    carrig::Rig rig = carrig::BuildCar(name, o);
    engine::GameObject* sensor = Child(rig.root, "Trigger");
    auto* sphere = sensor->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(2.0f);
    sphere->SetIsTrigger(true);
    rig.car->SetEnabled(false);
    rig.rb->SetIsKinematic(true);
    return rig;
}

template <class T>
std::vector<T*> FindAll() {
    std::vector<T*> out;
    for (engine::Scene* scene : engine::SceneManager::loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (T* c : root->GetComponentsInChildren<T>(false)) out.push_back(c);
    return out;
}

}  // namespace hazfx
