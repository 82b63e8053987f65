#pragma once
#include "engine/core/Component.h"

/// Scene marker for a cluster of snow props.
class SnowClusterGizmo : public engine::Component {
    ENGINE_COMPONENT(SnowClusterGizmo)
};
