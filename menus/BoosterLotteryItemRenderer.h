#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

namespace velmora {

/// One tile of the booster lottery; its face is the child "SuitState", its back "CoverState".
class BoosterLotteryItemRenderer : public engine::Component {
    ENGINE_COMPONENT(BoosterLotteryItemRenderer)
public:
    void create(std::shared_ptr<engine::Sprite> icon, const std::string& name, const std::string& description);
};

}  // namespace velmora
