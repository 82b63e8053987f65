#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "track/ModificatorRule.h"
#include "track/ObstacleRule.h"
#include "track/PathBuilder.h"
#include "track/Rule.h"

namespace velmora {

/// Turns a seed into a quick-race track: start run, weighted middle run, end run, decorations, ground tiles
/// and the waypoint chain. The same seed and content always give the same track.
class TrackGenerator : public engine::Component {
    ENGINE_COMPONENT(TrackGenerator)
    ENGINE_CONTENT_FIELDS(TrackGenerator);

public:
    struct RoadElementFrequency {
        std::string name;
        int frequency = 0;
    };
    /// A ground tile cell in units of the tile size.
    using Cell = std::pair<int, int>;

    static constexpr float kPatchSize = 660.0f;

    int _trackLength = 64;
    Rule _rule;
    ModificatorRule _modificatorRule;
    ObstacleRule _obstacleRule;
    std::vector<RoadElementFrequency> _frequencies;
    engine::Ref<PathBuilder> _pathBuilder;
    engine::Ref<engine::GameObject> _baseContainer;
    /// The child "Track" of the path builder's object.
    engine::Ref<engine::GameObject> _container;
    std::shared_ptr<engine::GameObject> _basePatchPrefab;

    void Generate(int seed);
    void Reset();
    void Create();
    void CreateModificators();
    void CreatePatch();
    /// `count` names drawn with replacement from the weights; an empty bag throws "Clip list length is 0.".
    std::vector<std::string> GenerateClip(int count);
    void PlacePatch(const Cell& cell, std::set<Cell>& placed);

    const Rule& rule() const { return _rule; }

private:
    static void destroyChildren(engine::GameObject* parent);
};

}  // namespace velmora
