/*
 * Holds a campaign's seasons, prizes and progress.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/Cup.h"
#include "data/EnumCar.h"
#include "engine/platform/JsonMapper.h"

/// A campaign of seasons.
class Compaing {
public:
    std::string name;
    std::string image;
    std::string description;
    // The indices curCup and curTrack are filled from the save by CompaingControl::SetSaveData.
    int curCup = 0;
    int curTrack = 0;
    std::vector<std::shared_ptr<Cup>> cups;
    bool isLocked = true;
    bool isWin = false;
    int cashPrize = 0;
    std::vector<EnumCar> carsPrize;

    std::shared_ptr<Compaing> Clone() const;
    static void Fields(engine::JsonMapper<Compaing>& m);
};
