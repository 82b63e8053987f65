#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "menus/Panel.h"

namespace engine {
class Sprite;
}

namespace velmora {

class BoosterStoreItemRenderer;

/// A stand for a booster shop: six boosters with prices; buying does nothing yet.
class BoosterStorePanel : public Panel {
    ENGINE_COMPONENT(BoosterStorePanel)
public:
    struct Item {
        const char* name;
        /// A negative price is in beads, 0 is free.
        int price;
    };
    static const std::vector<Item> items;

    void Awake() override;
    void open() override;
    void itemClick(BoosterStoreItemRenderer* item);

    /// The sprite "action_" + name; the three place boosters share "PositionAction"'s. Throws when missing.
    static std::shared_ptr<engine::Sprite> getIcon(const std::vector<std::shared_ptr<engine::Sprite>>& actions,
                                                   const std::string& name);

    std::vector<std::shared_ptr<engine::Sprite>> actions;

private:
    engine::Ref<engine::Transform> _itemsTransform;
    engine::Ref<engine::GameObject> _itemRenderer;
};

}  // namespace velmora
