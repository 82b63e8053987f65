#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

namespace velmora {

/// One row of the booster store: icon, label, description and a buy or a free button.
class BoosterStoreItemRenderer : public engine::Component {
    ENGINE_COMPONENT(BoosterStoreItemRenderer)
public:
    /// A negative price is in beads, 0 is free.
    void create(std::shared_ptr<engine::Sprite> icon, const std::string& name, const std::string& description, int price);
};

}  // namespace velmora
