#pragma once
#include "engine/core/Component.h"

namespace velmora {

/// A marker placed on objects in scenes; it has no behaviour.
class CosmosClusterGizmo : public engine::Component {
    ENGINE_COMPONENT(CosmosClusterGizmo)
};

}  // namespace velmora
