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

    /// Type name of the race's mine booster component.
    static constexpr const char* kMineType = "MineAction";
    /// Arms a placed obstacle that carries a mine (a `kMineType` component), as the mine's own `secure` does;
    /// only such obstacles are passed. The race's booster library sets it, since the track library cannot
    /// reach the race; unset, mines are placed unarmed with a warning.
    static inline std::function<void(engine::GameObject* mine)> secureMine;

    void reset();
    /// Fills the bag from the frequencies; an empty bag throws "Clip list length is 0.".
    void generateClip();
    /// A name when a uniform draw falls below the probability, otherwise none.
    std::optional<std::string> getNext(TrackRandom& random) const;
    void createObstacles(Rule& rule);
};

}  // namespace velmora
