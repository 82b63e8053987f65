/*
 * Builds a race and hands it to the RaceManager. Awake fetches the manager and gives it its
 * services; Start runs Init, whose order matters: a generated track has to stand before its road
 * is tinted and its graph is set up, and the cars have to be registered before RaceManager::Init.
 * SpawnGrid fills the slots from the front with opponents and puts the player behind them, using
 * SpawnCar, which also gives each car its AI and its racer entry. The player's move controls stay
 * off until StartRace, and the finish event hides the controls.
 */
#include "race/flow/LevelRace.h"

#include <algorithm>

#include "data/GameSaver.h"
#include "data/ShareData.h"
#include "data/Spawn.h"
#include "engine/content/Addressables.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/assets/ResourceLoader.h"
#include "framework/locale/LocaleManager.h"
#include "framework/pool/ObjectPool.h"
#include "race/flow/VelmoraRaceServices.h"
#include "race/input/ControlController.h"
#include "race/screens/CameraControl.h"
#include "race/vehicles/Car.h"
#include "track/RoadElement.h"
#include "track/TrackGenerator.h"

namespace velmora {

namespace {
// Searches the loaded scenes in order and stops at the first match; null when there is none.
template <class T>
T* FindFirst() {
    for (engine::Scene* scene : engine::SceneManager::loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (T* c = root->GetComponentInChildren<T>(false)) return c;
    return nullptr;
}
template <class T>
std::vector<T*> FindAll() {
    std::vector<T*> out;
    for (engine::Scene* scene : engine::SceneManager::loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (T* c : root->GetComponentsInChildren<T>(false)) out.push_back(c);
    return out;
}
}  // namespace

void LevelRace::Awake() {
    raceManager = GetComponent<RaceManager>();
    if (raceManager) raceManager->services = std::make_shared<VelmoraRaceServices>();
}

void LevelRace::Start() { Init(); }

void LevelRace::OnDestroy() {
    // The flag is set only when Init got as far as subscribing, so a level without a RaceManager
    // has nothing to remove.
    if (_finishAttached && raceManager) raceManager->RaceFinish.Remove(this, &LevelRace::OnFinishRaceHandler);
    ResourceLoader::Clear();
    cobrill::ObjectPool::Clear();
}

void LevelRace::Init() {
    LevelBase::Init();
    if (ShareData::IsGeneratedTrack) GenerateTrack();
    const engine::Color tint = ShareData::roadTintColor;
    // A tint with all four channels at zero means that no tint is set. Opaque black has an alpha
    // of 1 and is applied.
    if (!(tint.r == 0.0f && tint.g == 0.0f && tint.b == 0.0f && tint.a == 0.0f)) TintRoad();
    graphPath->Init();
    if (ShareData::curSeason && levelTransform) {
        levelInfo = levelTransform->gameObject()->GetComponent<LevelInfo>();
        if (levelInfo) {
            // The season's grip overwrites the surface's own values before the cars are spawned
            // further down.
            levelInfo->redChanelSurface->traction = ShareData::curSeason->traction;
            levelInfo->redChanelSurface->viscosity = ShareData::curSeason->viscosity;
        }
    }
    if (!raceManager) {
        engine::Log::Error("LevelRace: no RaceManager on '" + gameObject()->name() + "'.");
        return;
    }
    // Keeps a second Init from subscribing twice, which would run the finish handler twice.
    if (!_finishAttached) {
        raceManager->RaceFinish.Add(this, &LevelRace::OnFinishRaceHandler);
        _finishAttached = true;
    }
    raceManager->SetGraphPath(FindRaceGraph());
    if (ShareData::loadedTrack) SpawnGrid(*ShareData::loadedTrack);
    // playerCar is set by SpawnCar during SpawnGrid, so it is empty when no track was loaded or
    // the player's car failed to spawn; the controls are then left alone.
    if (playerCar) {
        controlController = FindFirst<ControlController>();
        if (controlController) {
            controlController->Init(playerCar.get());
            controlController->SetMoveControlEnabled(false);
        } else {
            engine::Log::Warning("LevelRace: the scene has no ControlController; the player's car has no input.");
        }
    }
    raceManager->Init();
}

void LevelRace::GenerateTrack() {
    int seed = ShareData::Seed;
    // A seed of -1 asks for a random track; any other value is used as it stands.
    if (seed == -1) {
        seed = engine::Random::Range(1, kMaxSeed + 1);
        ShareData::Seed = seed;  // a restart of this race builds the same track
    }
    // Seeding the shared generator first makes whatever draws from engine::Random while the track
    // is built repeat for the same seed.
    engine::Random::InitState(static_cast<uint32_t>(seed));
    engine::Log::Info("LevelRace: generating the track from seed " + std::to_string(seed) + ".");
    if (TrackGenerator* generator = FindFirst<TrackGenerator>())
        generator->Generate(seed);
    else
        engine::Log::Error("LevelRace: a generated track without a TrackGenerator in the scene.");
}

void LevelRace::TintRoad() {
    std::vector<engine::Ref<RoadElement>> pieces;
    // The pieces are collected now but tinted when the material arrives. Weak references let the
    // callback skip those destroyed in the meantime; pieces added after this call keep their
    // colour.
    for (RoadElement* e : FindAll<RoadElement>()) pieces.emplace_back(e);
    const engine::Color tint = ShareData::roadTintColor;
    auto handle = engine::Addressables::LoadAssetAsync<engine::Material>("RoadMaterial", this);
    handle->Completed(
        [pieces, tint](engine::AsyncOperationHandle& h) {
            auto source = h.result<engine::Material>();
            if (!source) {
                engine::Log::Error("LevelRace: the road material 'RoadMaterial' did not load.");
                return;
            }
            // The colour goes on a copy, so the loaded material stays as it was for its other
            // users; one copy serves all the pieces.
            auto copy = std::make_shared<engine::Material>(*source);
            copy->SetColor("_Color", tint);
            for (const auto& piece : pieces) {
                if (!piece) continue;
                for (engine::MeshRenderer* r : piece->GetComponentsInChildren<engine::MeshRenderer>(true)) {
                    // Only slots holding a material of this name are swapped. A renderer with road
                    // and kerb materials keeps its kerb, and one without the road material is not
                    // written to.
                    auto materials = r->sharedMaterials();
                    bool changed = false;
                    for (auto& m : materials)
                        if (m && m->name() == "RoadMaterial") {
                            m = copy;
                            changed = true;
                        }
                    if (changed) r->SetSharedMaterials(materials);
                }
            }
        },
        this);
}

// The duck is never put on the grid as an opponent; a handcart takes its place.
std::string LevelRace::SpawnCarName(int kind) {
    const EnumCar car = static_cast<EnumCar>(kind);
    if (car == EnumCar::BathroomDuck) return std::string(EnumCarName(EnumCar::Handcart));
    return std::string(EnumCarName(car));
}

// Appends random names not yet in the list and returns whether it added some. With 3 names and a
// count of 5, the 3 stay and 2 are drawn. The cap at kMaxOpponentNumber is what lets the loop end:
// below it there is always an unused number left to draw, above it there would be none.
bool LevelRace::TopUpOpponents(std::vector<int>& opponents, size_t count) {
    const size_t target = std::min<size_t>(count, kMaxOpponentNumber);
    if (opponents.size() >= target) return false;
    while (opponents.size() < target) {
        const int n = engine::Random::Range(1, kMaxOpponentNumber + 1);
        if (std::find(opponents.begin(), opponents.end(), n) == opponents.end()) opponents.push_back(n);
    }
    return true;
}

std::vector<int> LevelRace::GenerateOpponents(int quantity) {
    std::vector<int> out;
    if (quantity > kMaxOpponentNumber)
        engine::Log::Error("LevelRace: " + std::to_string(quantity) + " opponents asked for, only 24 names exist.");
    // The check keeps a negative quantity from turning into a huge size_t; zero or less gives an
    // empty list.
    if (quantity > 0) TopUpOpponents(out, static_cast<size_t>(quantity));
    return out;
}

void LevelRace::SpawnGrid(Track& track) {
    const size_t spawns = track.spawns.size();
    bool save = false;
    // A generated track with no names goes to the second branch instead: it gets names as well,
    // but they are not saved.
    if (track.opponents.empty() && !ShareData::IsGeneratedTrack) {
        track.opponents = GenerateOpponents(static_cast<int>(spawns));
        save = true;
    } else if (track.opponents.size() < spawns) {
        // A list saved before the campaign data gained spawns; the names already met are kept.
        engine::Log::Warning("LevelRace: track '" + track.name + "' has " + std::to_string(track.opponents.size()) +
                             " opponent names for " + std::to_string(spawns) + " spawns; adding names.");
        // TopUpOpponents has to stand on the left of the &&. On the right it would be skipped for
        // generated tracks, and they would race without opponents.
        save = TopUpOpponents(track.opponents, spawns) && !ShareData::IsGeneratedTrack;
    }
    if (save) {
        GameSaver::SaveTrack(track);
        GameSaver::SaveGame(false);
    }

    if (spawnPoints.empty()) {
        engine::Log::Error("LevelRace: the scene has no grid slots; no car is spawned.");
        return;
    }
    // The player always gets the slot right behind the last opponent.
    const size_t slots = std::min<size_t>(spawnPoints.size(), kMaxGrid);
    // One slot is held back for the player. With 8 spawns, 8 names and 6 slots, 5 opponents take
    // slots 0 to 4 and the player gets slot 5. The return on an empty slot list above also keeps
    // slots - 1 from wrapping below zero.
    size_t opponents = std::min(spawns, std::min(track.opponents.size(), slots - 1));
    if (opponents < spawns)
        engine::Log::Error("LevelRace: track '" + track.name + "' has " + std::to_string(spawns) + " spawns but " +
                           std::to_string(slots) + " grid slots; " + std::to_string(opponents) + " opponents race.");
    for (size_t i = 0; i < opponents; ++i) {
        const ::Spawn* spawn = track.spawns[i].get();
        engine::Transform* slot = spawnPoints[i].get();
        if (spawn == nullptr || slot == nullptr) {
            engine::Log::Error("LevelRace: grid slot " + std::to_string(i) + " or its spawn is missing; skipped.");
            // A skipped opponent leaves its slot empty; the cars behind it and the player do not
            // move up.
            continue;
        }
        // Upgrade levels are stored in tenths of the 0 to 1 range that the base class expects:
        // level 7 becomes 0.7.
        if (SpawnCar(SpawnCarName(static_cast<int>(spawn->spawnCar)), track.opponents[i], -1, slot->position(),
                     slot->rotation(), static_cast<float>(spawn->upgradeLvl) / 10.0f, spawn->aiDifficult) == nullptr)
            engine::Log::Error("LevelRace: opponent " + std::to_string(i) + " could not be spawned; racing without it.");
    }
    engine::Transform* slot = spawnPoints[opponents].get();
    raceManager->playerSpawnPosition = static_cast<int>(opponents);
    if (slot == nullptr) {
        engine::Log::Error("LevelRace: the player's grid slot is missing.");
        return;
    }
    Car* player = SpawnCar(ShareData::curPlayerCar, -1, 0, slot->position(), slot->rotation(), 10.0f, 1.0f);
    if (player == nullptr) {
        engine::Log::Error("LevelRace: the player's car '" + ShareData::curPlayerCar + "' could not be spawned.");
        return;
    }
    if (CameraControl* camera = CameraControl::instance()) camera->SetTargetCar(player);
}

// The base class builds and tunes the car; this adds the AI and the racer entry. A playerID of 0
// or more marks the player, whose racerNameID is not used. Without a RaceManager the car is
// returned unregistered and playerCar stays unset.
Car* LevelRace::SpawnCar(const std::string& carName, int racerNameID, int playerID, const engine::Vector3& position,
                         const engine::Quaternion& rotation, float upgradeLvl, float difficult) {
    Car* car = LevelBase::SpawnCar(carName, playerID, position, rotation, upgradeLvl);
    if (car == nullptr) return nullptr;
    const bool isPlayer = playerID >= 0;
    // Every driver is tuned at difficulty 1; the spawn's difficulty acts through the rubber band only.
    SetupAI(car, 1.0f, isPlayer);
    if (!raceManager) return car;
    if (isPlayer) {
        playerCar = car;
        raceManager->AddRacer(car, "Player", 0, 1.0f);
    } else {
        raceManager->AddRacer(car, cobrill::LocaleManager::getString("racer_" + std::to_string(racerNameID), true), -1,
                              difficult);
    }
    return car;
}

void LevelRace::SetupAI(Car* car, float difficult, bool isPlayer) {
    // An AI already on the car is reused, so it never ends up with two. The player's car gets one
    // as well, and Autopilot reads its heading from there.
    AI* ai = car->GetComponent<AI>();
    if (ai == nullptr) ai = car->gameObject()->AddComponent<AI>();
    ai->isPlayer = isPlayer;
    ai->SetAiDifficalt(difficult);
    ai->neighbors = obstacles;
}

void LevelRace::StartRace() {
    if (raceManager) raceManager->StartRace();
    // Undoes the lock that Init put on the player's move controls.
    if (controlController) controlController->SetMoveControlEnabled(true);
}

void LevelRace::OnFinishRaceHandler(Racer*) {
    if (controlController) controlController->ShowControls(false);
}

ENGINE_REGISTER_COMPONENT(LevelRace) {
    // The cars it spawns lay their skid marks on that object's mesh (Car).
    type.base<LevelBase>().expectedSceneObject("Skidmarks");
}

}  // namespace velmora
