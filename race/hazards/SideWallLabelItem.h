#pragma once
#include "engine/core/Component.h"

/// Roadside label piece with its blinking text; in a race it stays as the scene places it.
class SideWallLabelItem : public engine::Component {
    ENGINE_COMPONENT(SideWallLabelItem)
};
