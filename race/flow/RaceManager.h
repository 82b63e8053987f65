#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "race/flow/RaceManagerCap.h"
#include "race/flow/RaceManagerCar.h"
#include "race/flow/RaceManagerDriver.h"
#include "race/flow/RaceManagerServices.h"
#include "race/flow/Racer.h"
#include "track/GraphPath.h"
#include "track/LevelInfo.h"

/// The referee of one race: racers, checkpoints and laps, ranking, wrong-way alerts, quick-race progress,
/// the player's re-routing onto branches, and at the player's finish the records, the career unlock and the save.
class RaceManager : public engine::Component {
    ENGINE_COMPONENT(RaceManager)
public:
    // Raised in this order over a race.
    engine::Event<> RaceManagerInitialized;
    /// Sender: the racer whose position was assigned (changed or not).
    engine::Event<Racer*> RacerСhangePosition;
    engine::Event<RaceManager*> RaceStart;
    /// Percent 0..99, every 0.1 s on generated tracks.
    engine::Event<int> QuickRaceUpdateProgress;
    /// (caps collected, caps at the start).
    engine::Event<int, int> OnCollectItem;
    engine::Event<Racer*> RacerLapFinish;
    engine::Event<Racer*> RacerFinish;
    /// Index of the season won.
    engine::Event<int> SeasonFinish;
    /// Sender: the player's racer.
    engine::Event<Racer*> RaceFinish;

    engine::Ref<velmora::LevelInfo> levelInfo;
    std::vector<std::shared_ptr<Racer>> racers;
    int32_t lapsCount = 20;
    std::shared_ptr<Racer> playerRacer;
    bool isRacing = false;
    float updateRacePositionDelay = 2.0f;
    float updateQuickRaceProgressDelay = 0.5f;
    int32_t playerSpawnPosition = 0;
    /// Outside calls; does nothing until the race set-up provides the real one.
    std::shared_ptr<RaceManagerServices> services = std::make_shared<RaceManagerServices>();

    velmora::GraphPath* GraphPath() const { return _graphPath.get(); }
    void SetGraphPath(velmora::GraphPath* graph) { _graphPath = graph; }
    const velmora::WaypointList& basePath() const { return _basePath; }

    /// Registers a spawned car: opponents first, the player (playerID >= 0) last.
    void AddRacer(RaceManagerCar* car, const std::string& racerName, int playerID, float difficult);
    /// After the grid is spawned and the graph is set.
    void Init();
    /// When the countdown ends.
    void StartRace();

    std::shared_ptr<Racer> PlayerRacer() const { return playerRacer; }
    float GetRaceTime() const { return _raceTime; }
    RaceTrackRecord* CurTrack() const { return services->loadedTrack(); }
    /// The loaded track's lap count (stored); 1 without a loaded track.
    int LapsCount();
    /// What is left of the racer's whole race.
    float GetDistToEndRace(const Racer& racer) const;
    void SetRacerPosition(Racer* racer, int position);
    /// The player had never finished the loaded track before this race (read by the finish screen).
    bool IsFirstTrackFinish() const { return _firstTrackFinish; }
    bool IsWrongWay() const { return _wrongWay; }

    void Update() override;
    void OnDestroy() override;

    void OnCheckPointHandler(RaceManagerDriver* ai);
    void OnRestoreHandler(RaceManagerCar* car);
    void OnWrongWayHandler(RaceManagerDriver* sender);
    void OnRightWayHandler(RaceManagerDriver* sender);
    void OnCollectItemHandler(RaceManagerCap* cap);

private:
    void UpdateRacersProgress();
    void UpdateQuickRaceProgress();
    void UpdateWrongWay(float dt);
    void UpdatePlayerPath();
    void EndRace(const std::shared_ptr<Racer>& player);
    void Finish(Racer& racer);
    void NextTrackUnlock();
    bool IsLastTrackOfUnwonProgressSeason();

    engine::Ref<velmora::GraphPath> _graphPath;
    velmora::WaypointList _basePath;
    float _raceTime = 0.0f;
    bool _wrongWay = false;
    float _showWrongWayTime = 1.5f;
    float _curWrongWayTime = 0.0f;
    bool _firstTrackFinish = false;
    float _playerDistance = 0.0f;
};
