#pragma once
#include <string>

#include "data/JsonMathFields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/platform/JsonMapper.h"

/// One quick-race theme; Name is its scene key. The prize's name starts with a Cyrillic Es (U+0421).
class QuikeRaceData {
public:
    std::string Name;
    engine::Vector3 AiCheatFactor{200.0f, 0.55f, 1.3f};
    int СashPrize = 100;
    engine::Color RoadTintColor{0.3922f, 0.7127f, 0.7843f, 1.0f};

    static void Fields(engine::JsonMapper<QuikeRaceData>& m) {
        m.field("Name", &QuikeRaceData::Name)
            .field("AiCheatFactor", &QuikeRaceData::AiCheatFactor)
            .field("\u0421ashPrize", &QuikeRaceData::СashPrize)
            .field("RoadTintColor", &QuikeRaceData::RoadTintColor);
    }
};
