#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace cobrill::steering {

/// A point of a steering path or graph, linked to up to three others.
class WayPoint : public engine::Component {
    ENGINE_COMPONENT(WayPoint)
public:
    /// 1-based within its graph.
    int _index = 0;
    /// Three slots; entries without a link are null.
    std::vector<engine::Ref<WayPoint>> edges = std::vector<engine::Ref<WayPoint>>(3);
    bool _isTraversed = false;
    float _weight = 0;

    /// Orders by weight; a null other ranks below this one. Throws std::invalid_argument
    /// "Object is not a WayPoint." for an object of another type.
    int CompareTo(const engine::Object* other) const;
};

}  // namespace cobrill::steering
