#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/RunState.h"
#include "menus/Panel.h"

namespace engine {
class Sprite;
}

namespace velmora {

class BoosterLotteryItemRenderer;

/// A stand for a booster lottery: five boosters drawn from a weighted ticket list.
class BoosterLotteryPanel : public Panel {
    ENGINE_COMPONENT(BoosterLotteryPanel)
public:
    static constexpr int kDraws = 5;
    /// Booster name and weight, in table order (195 tickets in all).
    static const std::vector<std::pair<std::string, int>> _actionProbabilityTable;
    struct RunValues {
        std::vector<std::string> actionProbabilityList;
    };
    static inline std::vector<std::string>& _actionProbabilityList =
        engine::RunState::Part<RunValues>().actionProbabilityList;

    void Awake() override;
    void open() override;
    void itemClick(BoosterLotteryItemRenderer* item);

    /// Each booster as many times as its weight, shuffled.
    static void rebuildTickets();

    std::vector<std::shared_ptr<engine::Sprite>> actions;

private:
    engine::Ref<engine::Transform> _itemsTransform;
    engine::Ref<engine::GameObject> _itemRenderer;
};

}  // namespace velmora
