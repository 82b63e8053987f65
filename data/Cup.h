#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/EnumCar.h"
#include "data/JsonMathFields.h"
#include "data/Track.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/platform/JsonMapper.h"

/// A season: a row of tracks with its prizes, grip, tints and rubber-band factors.
class Cup {
public:
    std::string name;
    /// Medal points needed to open the season.
    int cupsToUnlock = 0;
    std::string image;
    std::string description;
    std::vector<std::shared_ptr<Track>> tracks;
    bool isLocked = true;
    bool IsAwardReceived = false;
    bool IsAwardCarReceived = false;
    bool isWin = false;
    int cashPrize = 0;
    std::vector<EnumCar> carsPrize;
    float traction = 1.0f;
    float viscosity = 3.0f;
    engine::Color tintColor = engine::Color::clear;
    engine::Color RoadTintColor{0.3922f, 0.7127f, 0.7843f, 1.0f};
    /// x: the largest gap taken into account; y, z: the opponents' factors at its two ends.
    engine::Vector3 aiCheatFactor{350.0f, 0.8f, 1.25f};

    std::shared_ptr<Cup> Clone() const;
    static void Fields(engine::JsonMapper<Cup>& m);
};
