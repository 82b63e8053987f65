#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "race/flow/LevelBase.h"
#include "race/flow/RaceManager.h"
#include "race/input/ControlController.h"
#include "race/vehicles/Car.h"

class Racer;
class Track;

namespace velmora {

/// The race level: turns the hand-over into a frozen grid (generated track, road tint, season grip, up to
/// five opponents with the player right behind), wires drivers and controls, and starts the race when the
/// countdown ends.
class LevelRace : public LevelBase {
    ENGINE_COMPONENT(LevelRace)
public:
    static constexpr int kMaxGrid = 6;
    static constexpr int kMaxOpponentNumber = 24;
    static constexpr int kMaxSeed = 2147483646;

    engine::Ref<RaceManager> raceManager;
    engine::Ref<Car> playerCar;
    engine::Ref<ControlController> controlController;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init() override;
    Car* SpawnCar(const std::string& carName, int racerNameID, int playerID, const engine::Vector3& position,
                  const engine::Quaternion& rotation, float upgradeLvl, float difficult);
    void SetupAI(Car* car, float difficult, bool isPlayer);
    /// `quantity` distinct numbers in 1..24 (at most 24 of them).
    static std::vector<int> GenerateOpponents(int quantity);
    /// Called by the pause panel when the countdown ends.
    void StartRace();
    void OnFinishRaceHandler(Racer* racer);

    /// The catalogue car an opponent kind races as.
    static std::string SpawnCarName(int kind);

private:
    void GenerateTrack();
    void TintRoad();
    void SpawnGrid(Track& track);
    /// Tops the saved opponent numbers up to `count` distinct ones, keeping those there are.
    static bool TopUpOpponents(std::vector<int>& opponents, size_t count);

    bool _finishAttached = false;
};

}  // namespace velmora
