#pragma once
#include "engine/core/Component.h"

/// Roadside wall piece; its set-up belongs to the scene, so in a race it stays as placed.
class SideWallItem : public engine::Component {
    ENGINE_COMPONENT(SideWallItem)
};
