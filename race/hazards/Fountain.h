#pragma once
#include "engine/core/Component.h"

/// Scenery fountain; it has no race behaviour.
class Fountain : public engine::Component {
    ENGINE_COMPONENT(Fountain)
};
