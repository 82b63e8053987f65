/*
 * Builds the booster shop's rows from a fixed list of names and prices. Awake finds the row
 * template in the scene and hides it; open then clones it once per entry and lets the row's
 * renderer fill itself. The icon lookup is static and takes the sprite list as a parameter, so the
 * lottery panel uses it too.
 */
#include "menus/BoosterStorePanel.h"

#include <stdexcept>

#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "framework/locale/LocaleManager.h"
#include "menus/BoosterStoreItemRenderer.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"

namespace velmora {

// Rows appear in this order. PositionAction is free, EMPAction costs five beads, and the others
// are priced in coins.
const std::vector<BoosterStorePanel::Item> BoosterStorePanel::items = {
    {"PositionAction", 0}, {"BombAction", 500}, {"ElectricRayAction", 500},
    {"EMPAction", -5},     {"MineAction", 2500}, {"RocketAction", 2500}};

std::shared_ptr<engine::Sprite> BoosterStorePanel::getIcon(const std::vector<std::shared_ptr<engine::Sprite>>& actions,
                                                           const std::string& name) {
    // Position_2_Action, for instance, looks for "action_PositionAction", while BombAction looks
    // for "action_BombAction". The plain PositionAction of the shop list needs no mapping.
    const bool place = name == "Position_1_Action" || name == "Position_2_Action" || name == "Position_3_Action";
    const std::string wanted = "action_" + (place ? std::string("PositionAction") : name);
    // Empty slots in the list are skipped, and the first sprite with the wanted name wins.
    for (const auto& sprite : actions)
        if (sprite && sprite->name() == wanted) return sprite;
    throw std::runtime_error("Cannot find sprite for action '" + wanted + "'.");
}

void BoosterStorePanel::Awake() {
    _itemsTransform = engine::ChildLookup::Find(*this, "Items");
    if (engine::Transform* t = engine::ChildLookup::Find(*this, "Items/ItemRenderer")) {
        _itemRenderer = t->gameObject();
        // The template stays in the scene as the source of the clones but must not show as a row
        // itself.
        t->gameObject()->SetActive(false);
    }
}

void BoosterStorePanel::open() {
    Panel::open();
    if (TopBar* bar = showroomMenu()->topBar())
        bar->setTitle(cobrill::LocaleManager::getString("booster_store_label", true));
    if (_itemRenderer.get() == nullptr) return;
    for (const Item& item : items) {
        engine::GameObject* row = engine::Object::Instantiate(_itemRenderer.get(), _itemsTransform.get(), false);
        // Cloned from the template that Awake switched off, so the row has to be switched on.
        row->SetActive(true);
        // Throws if an entry has no sprite, which ends open before the remaining rows are built; a
        // new entry in items therefore needs its sprite in actions.
        if (auto* renderer = row->GetComponent<BoosterStoreItemRenderer>())
            renderer->create(getIcon(actions, item.name), item.name, "description", item.price);
    }
}

void BoosterStorePanel::itemClick(BoosterStoreItemRenderer*) {
    SoundPlayer::instance()->play("ButtonClick");
    engine::Log::Info("itemClick(BoosterStoreItemRenderer item)");
}

ENGINE_REGISTER_COMPONENT(BoosterStorePanel) {
    type.field("actions", &BoosterStorePanel::actions).child("Items").child("Items/ItemRenderer");
}

}  // namespace velmora
