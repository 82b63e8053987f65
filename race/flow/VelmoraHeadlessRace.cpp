/*
 * Plays one race from set-up to standings by ticking the engine in fixed steps. Run calls Launch,
 * which seeds the random generator, fills the hand-over and switches the scene; Run then ticks
 * until every racer has finished or the frame limit is reached. PrepareQuickRace is the other way
 * in: it is called before Launch, whose options must then say that the hand-over is ready. The
 * set-up steps and the race scene share the static fields of ShareData, so values from an earlier
 * race stay there until overwritten. Failures come back as text in the result or the error
 * argument.
 */
#include "race/flow/VelmoraHeadlessRace.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "data/CarManager.h"
#include "data/CompaingControl.h"
#include "data/GameSaver.h"
#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "race/flow/Autopilot.h"
#include "race/flow/LevelRace.h"
#include "race/flow/QuickRaceHandOver.h"
#include "race/flow/VelmoraTestCircuit.h"
#include "race/screens/PausePanel.h"
#include "race/vehicles/Car.h"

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

// Tests only that a pause panel exists in a loaded scene, not that its lights are running.
bool HasCountdown() {
    for (engine::Scene* scene : engine::SceneManager::loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (root->GetComponentInChildren<PausePanel>(false) != nullptr) return true;
    return false;
}

// Searches the scene file's raw text instead of loading it. The quotes are part of the search, so
// a longer name that merely contains LevelRace does not match. A file that cannot be opened reads
// as empty text and gives false.
bool SceneHasRaceLevel(const std::string& scene) {
    if (!engine::SceneLoader::Exists(scene)) return false;
    std::ifstream file(engine::Resources::Root() + "/" + engine::SceneLoader::FileFor(scene));
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return text.find("\"LevelRace\"") != std::string::npos;
}

/// Counts, per car, the boosters its slot takes and the charges it uses, from the slot's own event: a filled
/// slot is a pick-up, a charge given back or an emptied slot is a use. A booster still working in the slot at
/// the end (a shield, a ray) counts as used too.
class BoosterTally {
public:
    // The listeners hold references into _entries, so they must be removed before the map goes. A
    // car that no longer exists is skipped.
    ~BoosterTally() {
        for (auto& [car, entry] : _entries)
            if (Car* c = entry.car.get()) c->OnBoosterAction.Remove(entry.listener);
    }
    void Watch(Car* car) {
        // A second listener on the same car would count each event twice.
        if (car == nullptr || _entries.count(car) > 0) return;
        Entry& entry = _entries[car];
        entry.car = car;
        // The events (booster, false), (booster, true), (null, false) give one picked and two
        // fired.
        entry.listener = car->OnBoosterAction.Add([&entry](CarActionBooster* action, bool isQuantityUpdate) {
            if (isQuantityUpdate || action == nullptr) ++entry.fired;
            else ++entry.picked;
        });
    }
    void Fill(const Racer& racer, VelmoraHeadlessRace::Standing& standing) const {
        auto* car = dynamic_cast<Car*>(racer.Car.get());
        auto it = _entries.find(car);
        // Watch never stores a null key, so a racer whose car is gone or is not a Car also leaves
        // here, before car is used below. Its counts stay 0.
        if (it == _entries.end()) return;
        standing.boostersPicked = it->second.picked;
        standing.boostersFired = it->second.fired;
        // Added to the standing and not to the entry, so calling Fill again gives the same
        // numbers.
        if (car->actionBooster() != nullptr && car->actionBooster()->isActivated()) ++standing.boostersFired;
    }

private:
    struct Entry {
        engine::Ref<Car> car;
        int listener = 0;
        int picked = 0;
        int fired = 0;
    };
    // The listeners keep a reference to their Entry, so the container must not move its elements
    // on insertion; a std::map does not, a vector could.
    std::map<Car*, Entry> _entries;
};

// Prefers the name of the car's slot, then that of its game object; empty when the racer has no
// Car.
std::string CarName(const Racer& racer) {
    auto* car = dynamic_cast<Car*>(racer.Car.get());
    if (car == nullptr) return {};
    return car->carslot ? car->carslot->name : car->gameObject()->name();
}
}  // namespace

bool VelmoraHeadlessRace::PreparePlayer(std::string& error) {
    // A first start deletes an earlier save, so the settings are settled before the save is made.
    SettingManager::instance().init();
    // The save merges the player's progress and garage into the campaign and the catalogue.
    GameSaver::LoadOrCreateGame();
    CarManager& cars = CarManager::Instance();
    if (!cars.isLoaded()) cars.LoadCarsBase();
    if (cars.allCarsSlots.empty() || !cars.allCarsSlots.front()) {
        error = "The car catalogue is empty.";
        return false;
    }
    const std::string playerCar = cars.allCarsSlots.front()->name;
    // Added only when the player lacks this car, so repeated calls add no second one. The garage
    // gets a clone, not the catalogue's own entry.
    if (!cars.FindPlayerCarSlotByCarName(playerCar)) cars.AddPlayerCar(CarSlot::Clone(*cars.allCarsSlots.front()));
    ShareData::curPlayerCar = playerCar;
    return true;
}

bool VelmoraHeadlessRace::PrepareQuickRace(const std::string& theme, std::string& error, long long trackSeed) {
    if (!PreparePlayer(error)) return false;
    ShareData::gameMode = GameMode::QuickRace;
    if (!QuickRaceHandOver::Write(theme)) {
        error = "No quick race on '" + theme + "'.";
        return false;
    }
    if (trackSeed > LevelRace::kMaxSeed) engine::Log::Warning("--seed is above the largest track seed; drawing one.");
    // Set after the hand-over is written, so the asked seed is the value that stays. A seed of 0
    // or below, or one above the maximum, leaves the field as Write left it.
    if (trackSeed > 0 && trackSeed <= LevelRace::kMaxSeed) ShareData::Seed = static_cast<int>(trackSeed);
    return true;
}

bool VelmoraHeadlessRace::Launch(engine::Engine& engine, const Options& options, Result& result) {
    // The drawn seed is kept in the result, so the same race can be asked for again. Seeding comes
    // before the scene is built, so random draws made during the set-up follow from it too.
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
        // These two fields may still hold an earlier quick race's values. The flag decides below
        // whether the code-built circuit may stand in, and in Run whether a track seed is
        // reported.
        ShareData::IsGeneratedTrack = false;
        ShareData::Seed = -1;
    }
    // Written into the track object that the hand-over itself points to, which is how the count
    // reaches the race.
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
        // The code-built scene must be registered under its name before Prepare is asked for it.
        VelmoraTestCircuit::Register(scene);
        result.builtInCode = true;
    }
    result.scene = scene;
    // Built ahead so that a scene that cannot load is told as such, not as a scene without a race.
    if (!engine::SceneManager::Prepare(scene)) {
        result.error = "The scene '" + scene + "' could not be loaded; its problems are logged above.";
        return false;
    }
    engine.switchSceneNow(scene);
    return true;
}

VelmoraHeadlessRace::Result VelmoraHeadlessRace::Run(engine::Engine& engine, const Options& options) {
    Result result;
    // Written as a negated comparison so that NaN is refused too; a plain "<= 0" test would let it
    // through.
    if (!(options.frameTime > 0.0f)) {
        result.error = "The frame time must be a number of seconds above 0.";
        return result;
    }
    if (!(options.timeLimitSeconds > 0.0f && options.timeLimitSeconds <= kMaxTimeLimitSeconds)) {
        result.error = "The time limit must be a number of seconds above 0 and at most " +
                       std::to_string(static_cast<int>(kMaxTimeLimitSeconds)) + ".";
        return result;
    }
    // The engine is given raw pointers to these two, so both must be removed from it before Run
    // returns. Any new return after AddModule has to do the same.
    std::unique_ptr<Autopilot> autopilot;
    std::unique_ptr<engine::ScriptedInput> keys;
    const auto wallStart = Clock::now();
    if (!Launch(engine, options, result)) return result;
    if (options.autopilot) {
        // Keys still down from an earlier race in this process would steer this one.
        engine::Input::Reset();
        // The autopilot's keys age frame by frame only under an input source.
        if (engine.FindModule<engine::ScriptedInput>() == nullptr) {
            // Stays null when the engine already has a scripted input, so the clean-up removes
            // only a module added here.
            keys = std::make_unique<engine::ScriptedInput>();
            engine.AddModule(keys.get());
        }
        autopilot = std::make_unique<Autopilot>();
        engine.AddModule(autopilot.get());
    }
    BoosterTally tally;
    // Adding a half rounds to the nearest frame: 3 s at 1/60 s is 180 frames even if the division
    // lands just below, and the default limit of 600 s is 36000.
    const long long countdownFrames = static_cast<long long>(options.countdownSeconds / options.frameTime + 0.5f);
    const long long limitFrames = static_cast<long long>(options.timeLimitSeconds / options.frameTime + 0.5f);
    LevelRace* level = nullptr;
    bool started = false;
    // The pause panel's traffic lights start the race as for a player; a second start would reset the lap
    // clocks but not the race clock. Only a scene without them is started here.
    bool countsDown = false;
    for (; result.frames < limitFrames; ++result.frames) {
        engine.Tick(options.frameTime);
        // The level is looked for once, after the first tick. If it or its referee is missing
        // then, the loop ends and the error is set after the clean-up.
        if (level == nullptr) {
            level = FindLevel();
            if (level == nullptr || !level->raceManager) break;
            // The set-up has drawn the generated track's seed by now.
            if (ShareData::IsGeneratedTrack) result.trackSeed = ShareData::Seed;
            for (const auto& racer : level->raceManager->racers)
                if (racer) tally.Watch(dynamic_cast<Car*>(racer->Car.get()));
            countsDown = HasCountdown();
        }
        if (!started) {
            if (countsDown) {
                started = level->raceManager->isRacing;
            } else if (result.frames + 1 >= countdownFrames) {
                level->StartRace();
                started = true;
            }
        }
        const auto& racers = level->raceManager->racers;
        // all_of is true for an empty list, so without the empty test a race with no racers would
        // end at once as finished.
        if (started && !racers.empty() &&
            std::all_of(racers.begin(), racers.end(), [](const auto& r) { return r && r->finished; })) {
            // The break skips the loop's own increment, so the last frame is counted here.
            ++result.frames;
            break;
        }
    }
    result.wallSeconds = Seconds(wallStart, Clock::now());
    result.simulatedSeconds = static_cast<double>(result.frames) * options.frameTime;
    if (autopilot) {
        engine.RemoveModule(autopilot.get());
        // Releases the keys the autopilot left down, so they do not reach whatever the process
        // runs next.
        engine::Input::Reset();
    }
    if (keys) engine.RemoveModule(keys.get());
    if (level == nullptr || !level->raceManager) {
        result.error = "The scene '" + result.scene + "' has no race level.";
        return result;
    }
    // A copy, so the referee's own list keeps its order.
    std::vector<std::shared_ptr<Racer>> order = level->raceManager->racers;
    // Finishers come first by finish position, the others follow by their current race position.
    // With A finished 2nd, B finished 1st and C still racing, the order is B, A, C. Equal
    // positions keep the referee's order.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a->finished != b->finished) return a->finished;
        return a->finished ? a->finishPosition < b->finishPosition : a->racePosition < b->racePosition;
    });
    for (size_t i = 0; i < order.size(); ++i) {
        const Racer& r = *order[i];
        // The place is the index in the sorted list plus 1, so cars that never finished get one
        // too. Their time is the race clock at the end of the run.
        Standing standing{static_cast<int>(i) + 1, r.name, CarName(r), r.finished,
                          r.finished ? r.allRaceTime : level->raceManager->GetRaceTime(), r.bestLapTime};
        tally.Fill(r, standing);
        result.standings.push_back(standing);
    }
    // Stopping at the time limit also counts as a success; the finished flag of each standing
    // tells who got to the end.
    result.ok = true;
    return result;
}

std::string VelmoraHeadlessRace::ToJson(const Result& result) {
    // The ordered type writes the keys in the order they are set here.
    nlohmann::ordered_json j;
    j["track"] = result.track;
    j["seed"] = result.seed;
    if (result.trackSeed >= 0) j["track_seed"] = result.trackSeed;
    j["laps"] = result.laps;
    j["simulated_seconds"] = result.simulatedSeconds;
    j["wall_seconds"] = result.wallSeconds;
    j["frames"] = result.frames;
    if (!result.ok) j["error"] = result.error;
    // Made as an array from the start, so a failed run gives [] and not null.
    auto standings = nlohmann::ordered_json::array();
    for (const Standing& s : result.standings) {
        nlohmann::ordered_json row;
        row["place"] = s.place;
        row["racer"] = s.name;
        row["car"] = s.car;
        row["finished"] = s.finished;
        row["race_time"] = s.raceTime;
        row["best_lap"] = s.bestLap;
        row["boosters_picked"] = s.boostersPicked;
        row["boosters_fired"] = s.boostersFired;
        standings.push_back(row);
    }
    j["standings"] = standings;
    return j.dump();
}

}  // namespace velmora
