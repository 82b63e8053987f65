#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/EnumCar.h"
#include "data/Spawn.h"
#include "engine/platform/JsonMapper.h"

/// A campaign track with the player's results merged in.
class Track {
public:
    std::string name;
    /// Key of the race scene ("Scenes/" + it).
    std::string scene_name;
    int lapsCount = 3;
    std::vector<std::shared_ptr<Spawn>> spawns;
    std::string description;
    std::string fullscreen_image;
    std::string thumbnail_image;
    /// Best place; 0 = never finished.
    int finishPosition = 0;
    bool isWin = false;
    float bestLapTime = 0.0f;
    float bestRaceTime = 0.0f;
    bool collectAllItems = false;
    /// Racer name numbers ("racer_" + n), 1 to kOpponentNames, each once.
    std::vector<int> opponents;
    static constexpr int kOpponentNames = 24;
    int cashPrize = 0;
    std::vector<EnumCar> carsPrize;
    bool isLocked = false;

    /// The sprite key of the track's picture: track pictures live in their season's folder, where the track
    /// list, the mini-map and the race's share card all find them.
    std::string thumbnailKey(const std::string& season) const;

    /// A deep copy; collectAllItems is left false.
    std::shared_ptr<Track> Clone() const;
    static void Fields(engine::JsonMapper<Track>& m);
};
