#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "track/RoadElementSecuenceData.h"

namespace velmora {

class TrackRandom;

/// One kind of road piece: its template, how it sits at the build cursor, how it moves the cursor on, where
/// the weighted run may draw it, and its follow-up sequences. The asset name is the piece's name.
class RoadElementData : public engine::Asset {
public:
    static constexpr const char* kAssetType = "RoadElementData";

    struct PrefabTransform {
        /// Root carries a RoadElement.
        std::shared_ptr<engine::GameObject> prefab;
        /// Degrees added to the cursor heading.
        float localAngle = 0.0f;
        /// Offset from the cursor as (forward, up, side).
        engine::Vector3 localPosition = engine::Vector3::zero;
    };

    /// Compared by equality: a record marked Straight|Left matches nothing.
    enum class Direction : int { Straight = 1, Left = 2, Right = 4, Any = 7 };
    enum class Level : int { Ground = 1, Bridge = 2, Any = 3 };

    RoadElementData() = default;
    explicit RoadElementData(std::string name) : _name(std::move(name)) {}

    PrefabTransform prefab;
    Direction angle = Direction::Any;
    Level level = Level::Any;
    int levelModifier = 0;
    float angleModifier = 0.0f;
    /// Cursor move after the piece, as (forward, up, side) in the turned frame.
    engine::Vector3 positionModifier = engine::Vector3::zero;
    bool useModificators = true;
    bool useObstacles = true;
    bool useWayPoints = true;
    std::vector<std::shared_ptr<RoadElementSecuenceData>> presets;

    /// The factory key: set in code, or the asset's own name when loaded.
    const std::string& name() const { return _name.empty() ? Asset::name() : _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool isSecuencePreset() const { return !presets.empty(); }
    /// Throws std::runtime_error when no preset has that asset name.
    std::vector<std::string> getSecuence(const std::string& secuenceName) const;
    /// One preset drawn uniformly from the generation's source.
    std::vector<std::string> getRandomSecuence(TrackRandom& random) const;

private:
    std::string _name;
};

}  // namespace velmora
