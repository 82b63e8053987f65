#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The telescopic sleeve of a piston: its segments slide out along forward, segment j up to 2j units.
class PistonBushController : public engine::Component {
    ENGINE_COMPONENT(PistonBushController)
public:
    std::vector<engine::Ref<engine::Transform>> _items;

    /// 0 collapsed, 1 fully extended; values outside are clamped.
    void progress(float p);
};
