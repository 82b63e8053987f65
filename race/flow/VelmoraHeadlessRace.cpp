#include "race/flow/VelmoraHeadlessRace.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "data/CarManager.h"
#include "data/CompaingControl.h"
#include "data/GameSaver.h"
#include "data/ShareData.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/overlay/ScreenOverlay.h"
#include "race/flow/LevelRace.h"
#include "race/flow/VelmoraTestCircuit.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/DestructibleVehicle.h"

namespace velmora {

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

LevelRace* FindLevel() {
    for (engine::Scene* scene : engine::SceneManager::loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (auto* level = root->GetComponentInChildren<LevelRace>(false)) return level;
    return nullptr;
}

bool SceneHasRaceLevel(const std::string& scene) {
    if (!engine::SceneLoader::Exists(scene)) return false;
    std::ifstream file(engine::Resources::Root() + "/" + engine::SceneLoader::FileFor(scene));
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return text.find("\"LevelRace\"") != std::string::npos;
}

// Without the loader scene nothing brings the screen fader the race screens fade through.
void EnsureOverlay() {
    try {
        cobrill::ScreenOverlay::instance();
    } catch (const std::runtime_error&) {
        engine::GameObject::Create("ScreenOverlay")->AddComponent<cobrill::ScreenOverlay>();
    }
}

std::string CarName(const Racer& racer) {
    auto* car = dynamic_cast<Car*>(racer.Car.get());
    if (car == nullptr) return {};
    return car->carslot ? car->carslot->name : car->gameObject()->name();
}
}  // namespace

bool VelmoraHeadlessRace::PreparePlayer(std::string& error) {
    // The save merges the player's progress and garage into the campaign and the catalogue.
    GameSaver::LoadOrCreateGame();
    CarManager& cars = CarManager::Instance();
    if (!cars.isLoaded()) cars.LoadCarsBase();
    if (cars.allCarsSlots.empty() || !cars.allCarsSlots.front()) {
        error = "The car catalogue is empty.";
        return false;
    }
    const std::string playerCar = cars.allCarsSlots.front()->name;
    if (!cars.FindPlayerCarSlotByCarName(playerCar)) cars.AddPlayerCar(CarSlot::Clone(*cars.allCarsSlots.front()));
    ShareData::curPlayerCar = playerCar;
    return true;
}

bool VelmoraHeadlessRace::Launch(engine::Engine& engine, const Options& options, Result& result) {
    // One seed, one race, whatever raced before in this process: the reassembly stagger and the code-built
    // circuit's car templates are process-wide.
    DestructibleVehicle::_delayShift = 0.0f;
    LevelBase::carTemplates = nullptr;
    result.seed = options.seed >= 0 ? options.seed : engine::Random::Range(1, INT_MAX);
    engine::Random::InitState(static_cast<uint32_t>(result.seed));

    std::shared_ptr<Track> track;
    if (options.handOverReady) {
        track = ShareData::loadedTrack;
        if (!track) {
            result.error = "The hand-over holds no track.";
            return false;
        }
        result.track = track->name;
    } else {
        result.track = options.track;
        if (!PreparePlayer(result.error)) return false;
        std::shared_ptr<Cup> season;
        int trackIndex = 0;
        track = CompaingControl::Instance().GetTrackByName(options.track, season, trackIndex);
        if (!track) {
            result.error = "No campaign track '" + options.track + "'.";
            return false;
        }
        // The hand-over as the track list writes it.
        ShareData::gameMode = GameMode::Career;
        ShareData::loadedTrack = track;
        ShareData::curSeason = season;
        ShareData::aiCheatFactor = season ? season->aiCheatFactor : engine::Vector3{};
        ShareData::roadTintColor = season ? season->RoadTintColor : engine::Color::clear;
        ShareData::IsGeneratedTrack = false;
        ShareData::Seed = -1;
    }
    if (options.laps > 0) track->lapsCount = options.laps;
    result.laps = track->lapsCount;

    std::string scene = track->scene_name;
    if (!SceneHasRaceLevel(scene)) {
        if (ShareData::IsGeneratedTrack) {
            // The code-built circuit has no generator; racing there would not be the asked-for theme.
            result.error = "The theme scene '" + scene + "' is missing or has no race level.";
            return false;
        }
        // The authored scene is missing or does not carry the race level yet.
        scene = VelmoraTestCircuit::kSceneName;
        VelmoraTestCircuit::Register(scene);
        result.builtInCode = true;
    }
    result.scene = scene;
    engine.switchSceneNow(scene);
    if (!result.builtInCode) EnsureOverlay();
    return true;
}

VelmoraHeadlessRace::Result VelmoraHeadlessRace::Run(engine::Engine& engine, const Options& options) {
    Result result;
    const auto wallStart = Clock::now();
    if (!Launch(engine, options, result)) return result;
    const long long countdownFrames = static_cast<long long>(options.countdownSeconds / options.frameTime + 0.5f);
    const long long limitFrames = static_cast<long long>(options.timeLimitSeconds / options.frameTime + 0.5f);
    LevelRace* level = nullptr;
    bool started = false;
    for (; result.frames < limitFrames; ++result.frames) {
        engine.Tick(options.frameTime);
        if (level == nullptr) {
            level = FindLevel();
            if (level == nullptr || !level->raceManager) break;
            // The set-up has drawn the generated track's seed by now.
            if (ShareData::IsGeneratedTrack) result.trackSeed = ShareData::Seed;
            if (options.autopilot && level->playerCar) {
                if (AI* ai = level->playerCar->GetAI()) ai->isPlayer = false;
            }
        }
        if (!started && result.frames + 1 >= countdownFrames) {
            level->StartRace();
            // The keyboard would fight the driver for the car.
            if (options.autopilot && level->controlController) level->controlController->SetMoveControlEnabled(false);
            started = true;
        }
        const auto& racers = level->raceManager->racers;
        if (started && !racers.empty() &&
            std::all_of(racers.begin(), racers.end(), [](const auto& r) { return r && r->finished; })) {
            ++result.frames;
            break;
        }
    }
    result.wallSeconds = Seconds(wallStart, Clock::now());
    result.simulatedSeconds = static_cast<double>(result.frames) * options.frameTime;
    if (level == nullptr || !level->raceManager) {
        result.error = "The scene '" + result.scene + "' has no race level.";
        return result;
    }
    std::vector<std::shared_ptr<Racer>> order = level->raceManager->racers;
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a->finished != b->finished) return a->finished;
        return a->finished ? a->finishPosition < b->finishPosition : a->racePosition < b->racePosition;
    });
    for (size_t i = 0; i < order.size(); ++i) {
        const Racer& r = *order[i];
        result.standings.push_back({static_cast<int>(i) + 1, r.name, CarName(r), r.finished,
                                    r.finished ? r.allRaceTime : level->raceManager->GetRaceTime(), r.bestLapTime});
    }
    result.ok = true;
    return result;
}

std::string VelmoraHeadlessRace::ToJson(const Result& result) {
    nlohmann::ordered_json j;
    j["track"] = result.track;
    j["seed"] = result.seed;
    if (result.trackSeed >= 0) j["track_seed"] = result.trackSeed;
    j["laps"] = result.laps;
    j["simulated_seconds"] = result.simulatedSeconds;
    j["wall_seconds"] = result.wallSeconds;
    j["frames"] = result.frames;
    if (!result.ok) j["error"] = result.error;
    auto standings = nlohmann::ordered_json::array();
    for (const Standing& s : result.standings) {
        nlohmann::ordered_json row;
        row["place"] = s.place;
        row["racer"] = s.name;
        row["car"] = s.car;
        row["finished"] = s.finished;
        row["race_time"] = s.raceTime;
        row["best_lap"] = s.bestLap;
        standings.push_back(row);
    }
    j["standings"] = standings;
    return j.dump();
}

}  // namespace velmora
