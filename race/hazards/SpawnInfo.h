#pragma once
#include "engine/core/Component.h"

/// Marks a place in a scene; it carries no data.
class SpawnInfo : public engine::Component {
    ENGINE_COMPONENT(SpawnInfo)
};
