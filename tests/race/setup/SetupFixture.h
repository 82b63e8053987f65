#pragma once
#include <unistd.h>
// The race level on the circuit assembled in code, with the campaign, catalogue and save of a scratch data
// folder; a test picks a track record and its spawns, then loads the scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "data/CarManager.h"
#include "data/CompaingControl.h"
#include "data/GameSaver.h"
#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "data/RegisterDataComponents.h"
#include "engine/audio/AudioContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/ui/UiContent.h"
#include "framework/FrameworkContent.h"
#include "race/ai/AIContent.h"
#include "race/flow/VelmoraContent.h"
#include "race/screens/RaceScreensContent.h"
#include "race/vehicles/VehicleContent.h"
#include "services/ServicesContent.h"
#include "track/TrackComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileWriteQueue.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderContent.h"
#include "framework/assets/ResourceLoader.h"
#include "race/RaceContent.h"
#include "race/flow/LevelRace.h"
#include "race/flow/VelmoraTestCircuit.h"

namespace setupfx {

class SetupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioSystem::UseNullBackend();
        // The authored race scenes name components of every layer.
        velmora::RaceContent::Register();
        ResetWorld();
    }
    /// A scratch data folder without a save, and a fresh run: settings, catalogue, campaign and hand-over.
    void ResetWorld() {
        // The save's path is fixed on first use, so the tests of one process share one folder and each starts
        // without a save; ctest runs tests as parallel processes, so the folder is per process.
        dataDir = std::filesystem::temp_directory_path() / ("velmora_race_setup_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        RemoveAtExit(dataDir);
        // The settings a race flushes into the preferences store would come back at the next controller's
        // start and overwrite what this test sets up: each test gets a new store as well as no save.
        engine::FileWriteQueue::Global().Flush();
        engine::Preferences::Close();
        for (const char* f : {"data", "data.tmp", "data.bad", "prefs.db", "prefs.db-journal", "prefs.db.bad"})
            std::filesystem::remove(dataDir / f);
        engine::Application::SetPersistentDataPath(dataDir.string());
        // A race of its own in a world made after this starts as a fresh process would.
        engine::RunState::Reset();
        GameSaver::LoadOrCreateGame();
        velmora::ShareData::gameMode = velmora::GameMode::Career;
        velmora::ShareData::curPlayerCar = "FormulaOne";
        CarManager& cars = CarManager::Instance();
        if (!cars.FindPlayerCarSlotByCarName("FormulaOne"))
            cars.AddPlayerCar(CarSlot::Clone(*cars.FindCarSlotByCarName("FormulaOne")));
    }
    /// A career track of the given opponent kinds (opponent numbers left empty: never raced).
    std::shared_ptr<Track> MakeTrack(const std::vector<EnumCar>& kinds, const std::string& name = "setup-track") {
        auto track = std::make_shared<Track>();
        track->name = name;
        track->scene_name = name;
        for (EnumCar kind : kinds) {
            auto spawn = std::make_shared<Spawn>();
            spawn->spawnCar = kind;
            spawn->upgradeLvl = 5;
            spawn->aiDifficult = 0.5f;
            track->spawns.push_back(spawn);
        }
        return track;
    }
    /// Loads the circuit with `track` handed over; returns the race level.
    velmora::LevelRace* Load(const std::shared_ptr<Track>& track, velmora::VelmoraTestCircuit::Options o = {false, 6},
                             std::function<void()> extra = nullptr) {
        velmora::ShareData::loadedTrack = track;
        engine::SceneManager::RegisterBuilder("SetupCircuit", [o, extra](engine::Scene&) {
            velmora::VelmoraTestCircuit::Build(o);
            if (extra) extra();
        });
        engine.switchSceneNow("SetupCircuit");
        engine.RunFrames(1);
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (auto* level = root->GetComponentInChildren<velmora::LevelRace>()) return level;
        return nullptr;
    }

    engine::Engine engine;
    std::filesystem::path dataDir;

private:
    /// The folder outlives every test of the process, so it goes when the process ends.
    static void RemoveAtExit(const std::filesystem::path& dir) {
        static std::filesystem::path kept;
        if (!kept.empty()) return;
        kept = dir;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(kept, ignored);
        });
    }
};

}  // namespace setupfx
