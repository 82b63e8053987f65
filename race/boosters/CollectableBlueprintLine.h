#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// One lane of a cap blueprint: its placeholder positions in order.
class CollectableBlueprintLine : public engine::Component {
    ENGINE_COMPONENT(CollectableBlueprintLine)
public:
    std::vector<engine::Ref<engine::Transform>> _items;

    const std::vector<engine::Ref<engine::Transform>>& Items() const { return _items; }
};
