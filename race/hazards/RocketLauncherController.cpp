/*
 * Turns a support and fires pooled rockets at cars near a point ahead of it. Awake gathers the
 * rack and Start sets up a repeating call to updateInvoker, which either counts down the reload or
 * looks for a target to hand to fire(). Visibility switches the component on and off, while
 * _rocketIndex walks the rack and ends the repeating call after the last entry.
 */
#include "race/hazards/RocketLauncherController.h"

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/pool/ObjectPool.h"
#include "race/flow/LevelRace.h"
#include "race/flow/RaceManager.h"
#include "race/vehicles/Car.h"

using engine::Vector3;

namespace {
// Adds a transform before its children, so the launcher lands at index 0 and the rack starts at 1,
// the initial _rocketIndex. Nested descendants take entries of their own.
void collect(engine::Transform* t, std::vector<engine::Ref<engine::Transform>>& out) {
    out.emplace_back(t);
    for (engine::Transform* child : t->children())
        if (!child->isPendingDestroy()) collect(child, out);
}

template <class T>
T* findInScenes() {
    for (engine::Scene* scene : engine::SceneManager::loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (T* c = root->GetComponentInChildren<T>(false)) return c;
    return nullptr;
}

/// The scene's race level's manager; a bare manager when the scene has no race level.
RaceManager* sceneRace() {
    // A race level without a manager also falls through to the wider search.
    if (auto* level = findInScenes<velmora::LevelRace>())
        if (RaceManager* manager = level->raceManager.get()) return manager;
    return findInScenes<RaceManager>();
}
}  // namespace

RocketLauncherController::RocketLauncherController() {
    // The name must match the string given to InvokeRepeating and CancelInvoke.
    RegisterMethod<RocketLauncherController>("updateInvoker", &RocketLauncherController::updateInvoker);
}

void RocketLauncherController::Awake() {
    _supportTransform = engine::ChildLookup::Find(*this, "Support");
    _launcherTransform = engine::ChildLookup::Find(*this, "Support/Launcher");
    _rocketTransforms.clear();
    if (engine::Transform* launcher = _launcherTransform.get()) collect(launcher, _rocketTransforms);
}

void RocketLauncherController::Start() {
    InvokeRepeating("updateInvoker", 1.0f, 1.0f);
    if (engine::Transform* support = _supportTransform.get())
        support->Rotate(Vector3::up, engine::Random::Range(0.0f, 360.0f), false);
    _racerList = sceneRace();
}

void RocketLauncherController::Update() {
    if (engine::Transform* support = _supportTransform.get())
        support->Rotate(Vector3::up, kTurnSpeed * engine::Time::deltaTime(), false);
}

void RocketLauncherController::OnBecameVisible() { SetEnabled(true); }

void RocketLauncherController::OnBecameInvisible() { SetEnabled(false); }

void RocketLauncherController::updateInvoker() {
    // A shot sets the counter to 8, so if call 10 fires, calls 11 to 18 only count down and call
    // 19 is the first that can fire again.
    if (_reloadCounter > 0) {
        --_reloadCounter;
        return;
    }
    engine::Transform* support = _supportTransform.get();
    RaceManager* race = _racerList.get();
    if (support == nullptr || race == nullptr) return;
    // With targetLevel 0 the point lies 11 units ahead at the support's own height: a car 16 units
    // straight ahead is 5 from it and in reach, one at 18 is 7 away and is not.
    const Vector3 aim = support->position() + support->forward() * kAimDistance + Vector3::up * targetLevel;
    for (const auto& racer : race->racers) {
        if (!racer) continue;
        auto* car = dynamic_cast<Car*>(racer->Car.get());
        if (car == nullptr) continue;
        if (Vector3::Distance(car->transform()->position(), aim) < kAimRadius) {
            fire(car);
            return;
        }
    }
}

void RocketLauncherController::fire(Car* car) {
    // An empty rack has no entry to fire from.
    if (_rocketIndex >= static_cast<int>(_rocketTransforms.size())) {
        CancelInvoke("updateInvoker");
        return;
    }
    engine::Transform* slot = _rocketTransforms[static_cast<size_t>(_rocketIndex)].get();
    engine::GameObject* rocket = cobrill::ObjectPool::getInstance("Rocket", true);
    // Returning before the index and reload counter change keeps this slot loaded, and the next
    // call may try again.
    if (rocket == nullptr) {
        engine::Log::Warning("RocketLauncherController '" + name() + "': no spare \"Rocket\" in the pool.");
        return;
    }
    if (slot != nullptr) rocket->transform()->SetPositionAndRotation(slot->position(), slot->rotation());
    // The rocket is already on its rack pose when armed. The hook is tested first because calling
    // an empty std::function throws.
    if (activateRocket) activateRocket(rocket, car);
    if (slot != nullptr) slot->gameObject()->SetActive(false);
    ++_rocketIndex;
    _reloadCounter = kReloadCalls;
    // Four entries mean three rockets, at 1 to 3; after the third shot the index is 4 and the
    // calls stop.
    if (_rocketIndex >= static_cast<int>(_rocketTransforms.size())) CancelInvoke("updateInvoker");
}

ENGINE_REGISTER_COMPONENT(RocketLauncherController) {
    type.field("targetLevel", &RocketLauncherController::targetLevel).child("Support").child("Support/Launcher");
}
