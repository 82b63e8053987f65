// Loads the shipped menu scenes headless, with a fixed clock, a temp data folder and a seeded random.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "data/DataTestSupport.h"
#include "data/RegisterDataComponents.h"
#include "data/Save.h"
#include "engine/audio/AudioContent.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiContent.h"
#include "framework/FrameworkContent.h"
#include "race/RaceContent.h"
#include "devtools/DevtoolsContent.h"
#include "menus/MenusContent.h"
#include "menus/ShowroomMenu.h"
#include "race/ai/AIContent.h"
#include "race/flow/VelmoraContent.h"
#include "race/hazards/HazardsContent.h"
#include "race/screens/RaceScreensContent.h"
#include "race/vehicles/VehicleContent.h"
#include "services/ServicesContent.h"
#include "track/TrackComponents.h"

namespace econtest {

constexpr float kFrame = 1.0f / 60.0f;

class EconomySceneTest : public datatest::DataTest {
protected:
    // Component types are registered before a test loads a scene, since the loader has to know
    // them by then. The fixed seed makes random choices repeat from run to run, and the input
    // module joins the engine before the first tick.
    void SetUp() override {
        DataTest::SetUp();
        velmora::RaceContent::Register();
        velmora::MenusContent::Register();
        // The garage holds the debug console's components too, as the game ships it.
        velmora::DevtoolsContent::Register();
        engine::Random::InitState(7);
        world.AddModule(&input);
    }

    /// A save with an owned career car, the player in `season`.
    void OwnCar(int season = 0, const std::string& car = "FormulaOne") {
        // Settings are initialised first, then the save is changed in memory, written and loaded
        // again, so the test works with what a real load returns. Call it before Load() for scenes
        // that need a car.
        velmora::SettingManager::instance().init();
        auto save = GameSaver::GameSave();
        save->car = car;
        CarSlotSaver slot;
        slot.name = car;
        save->cars.push_back(slot);
        save->progressCup = season;
        GameSaver::SaveGame(false);
        GameSaver::LoadGame();
    }

    void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        // Gives the requested scene two ticks to become active and start its components before the
        // test looks at it.
        Frames(2);
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }
    // Adding 0.5 rounds to the nearest frame: 0.6 s is 36 frames, and a quotient of 35.99 caused
    // by float rounding would otherwise be cut to 35.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    static std::string Text(const std::string& path) {
        auto* go = engine::GameObject::Find(path);
        auto* t = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
        // The marker keeps a missing object or component apart from a text that is present but
        // empty.
        return t != nullptr ? t->text() : "<none>";
    }
    static bool Active(const std::string& path) {
        auto* go = engine::GameObject::Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    static std::string ActiveScene() {
        auto* scene = engine::SceneManager::GetActiveScene();
        return scene != nullptr ? scene->name() : "";
    }
    // Counts the play calls recorded by the silent audio backend whose source has this name. The
    // number is a running total, so tests that repeat an action expect it to grow.
    int Plays(const std::string& id) const {
        int n = 0;
        for (auto& c : engine::AudioSystem::nullBackend()->calls("play")) n += c.source == id ? 1 : 0;
        return n;
    }

    // Declared before world, which is given its address in SetUp(). Members are destroyed in
    // reverse order, so the input outlives the engine that uses it.
    engine::ScriptedInput input;
    engine::Engine world;
};

}  // namespace econtest
