#pragma once
#include "engine/core/Component.h"

/// Scene marker for a cluster of leaf props.
class LeafClusterGizmo : public engine::Component {
    ENGINE_COMPONENT(LeafClusterGizmo)
};
