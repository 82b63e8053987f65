#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "race/flow/RaceManagerCar.h"
#include "race/flow/RaceManagerDriver.h"
#include "race/flow/RacerAchievements.h"

/// One car's standing in a race. The player's record outlives the race scene (the results pages read it).
class Racer {
public:
    Racer(RaceManagerCar* car, std::string racerName, int32_t playerID, float difficult);

    /// The player's only.
    std::shared_ptr<::RacerAchievements> RacerAchievements;
    engine::Ref<RaceManagerCar> Car;
    std::string name = "RacerAI";
    engine::Ref<RaceManagerDriver> ai;
    float difficult = 1.0f;
    /// Refreshed by the position update; 0 once finished.
    float distToEndLap = 0.0f;
    /// Index in the lap path of the last waypoint reached in order.
    int32_t checkPointNum = 0;
    int32_t lapComplited = 0;
    float curLapTime = 0.0f;
    /// 0 = none yet.
    float bestLapTime = 0.0f;
    bool finished = false;
    int32_t racePosition = 0;
    int32_t finishPosition = -1;
    /// Frozen at the finish.
    float allRaceTime = 0.0f;
    /// -1 for an opponent, 0 for the player.
    int32_t playerID = -1;
    bool destroyed = false;
    /// The car was put back on the start waypoint: the next checkpoint event completes the lap.
    bool isLap = false;

    bool IsPlayer() const { return playerID >= 0; }
};
