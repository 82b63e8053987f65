#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "track/PrefabFactory.h"

namespace velmora {

class TrackRandom;
struct Rule;

/// Puts obstacles near the driving line of suitable pieces, by chance, without any spacing rule.
struct ObstacleRule {
    struct ObstacleFrequency {
        std::string name;
        int frequency = 0;
    };

    std::vector<engine::Ref<engine::GameObject>> obstacleList;
    std::shared_ptr<PrefabFactory> factory;
    /// Chance per suitable piece.
    float _probability = 0.0f;
    std::vector<ObstacleFrequency> _frequencies;
    std::vector<std::string> _items;

    /// Arms a mine among the placed obstacles. The race's mine booster sets it (the track library cannot
    /// reach the race); unset, mines are placed unarmed.
    static inline std::function<void(engine::GameObject*)> secureMine;

    void reset();
    /// Fills the bag from the frequencies; an empty bag throws "Clip list length is 0.".
    void generateClip();
    /// A name when a uniform draw falls below the probability, otherwise none.
    std::optional<std::string> getNext(TrackRandom& random) const;
    void createObstacles(Rule& rule);
};

}  // namespace velmora
