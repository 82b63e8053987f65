#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/content/ContentFields.h"
#include "engine/core/Component.h"

namespace velmora {

class TrackRandom;

/// On the root of every road piece: the piece's shape, and the flora dressing for the scene's decoration set
/// before its first frame.
class RoadElement : public engine::Component {
    ENGINE_COMPONENT(RoadElement)
    ENGINE_CONTENT_FIELDS(RoadElement);

public:
    enum class Type : int { Straight = 0, RoundSmooth = 1, RoundSharp = 2, Cross = 3, Transition = 4, Blind = 5 };

    Type type = Type::Straight;

    /// The scene's flora decoration set: its controller's environment's (through `Level::instance`); none
    /// without a controller or an environment, and the flora then stays as authored.
    static std::optional<std::string> SceneFloraDecoration();
    /// Where the dressing reads the decoration set; tests point it elsewhere.
    static inline std::function<std::optional<std::string>()> floraDecorationSource = SceneFloraDecoration;

    void Start() override;

    /// One of the consecutive "Waypoint_" markers, drawn uniformly; null when the piece has none.
    engine::GameObject* getRandomObstacle(TrackRandom& random) const;
    /// The consecutive "Waypoint_" + 1, 2, ... children up to the first missing number.
    std::vector<engine::GameObject*> waypointMarkers() const;

protected:
    void dressFlora();
    /// A direct child; missing ones are skipped with a warning naming the piece and the child.
    engine::GameObject* requireChild(const std::string& name) const;
    engine::GameObject* optionalChild(const std::string& name) const;
    /// Switches a side piece under "RoadSideConstructor".
    void setSideActive(const std::string& name, bool active) const;
};

}  // namespace velmora
