#pragma once
#include <string>
#include <vector>

#include "engine/platform/JsonMapper.h"

/// One track's best results.
struct TrackSaver {
    std::string name;
    float bestLapTime = 0.0f;
    /// The best race time (the track's bestRaceTime).
    float raceTime = 0.0f;
    int finishPosition = 0;
    bool collectAllItems = false;
    /// Racer name numbers 1..24 of the opponents fixed for this track.
    std::vector<int> opponents;
    static void Fields(engine::JsonMapper<TrackSaver>& m);
};

struct SeasonSaver {
    std::string name;
    bool isWin = false;
    bool IsAwardReceived = false;
    bool IsAwardCarReceived = false;
    static void Fields(engine::JsonMapper<SeasonSaver>& m);
};

/// An owned car with the rungs reached on each ladder.
struct CarSlotSaver {
    std::string name;
    int handlingUpgrade = 0;
    int accelerationUpgrade = 0;
    int speedUpgrade = 0;
    int robustnessUpgrade = 0;
    static void Fields(engine::JsonMapper<CarSlotSaver>& m);
};

struct QuickRaceSaver {
    std::string name;
    std::string car;
    static void Fields(engine::JsonMapper<QuickRaceSaver>& m);
};

/// The progress save "data", written and read whole.
struct Save {
    std::string version;
    std::vector<TrackSaver> tracks;
    std::vector<SeasonSaver> seasons;
    int progressCompaing = 0;
    int progressCup = 0;
    int progressTrack = 0;
    std::vector<CarSlotSaver> cars;
    std::string car;
    QuickRaceSaver quickRace;
    static void Fields(engine::JsonMapper<Save>& m);
};
