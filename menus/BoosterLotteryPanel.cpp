/*
 * Draws boosters at random, with some more likely than others, and shows each as a tile. Awake
 * turns the scene's "ItemRenderer" into a hidden template, and open refills the ticket list and
 * clones the template once per draw. The list is static and kept in the run state, so all panels
 * of this type share it.
 */
#include "menus/BoosterLotteryPanel.h"

#include <utility>

#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/Sprite.h"
#include "framework/locale/LocaleManager.h"
#include "menus/BoosterLotteryItemRenderer.h"
#include "menus/BoosterStorePanel.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"

namespace velmora {

// A booster's chance per draw is its weight over the sum: BombAction has 15 of 195, about 7.7 %,
// and Position_1_Action 5 of 195, about 2.6 %.
const std::vector<std::pair<std::string, int>> BoosterLotteryPanel::_actionProbabilityTable = {
    {"BombAction", 15},        {"ElectricRayAction", 20}, {"EMPAction", 15},         {"DoubleAction", 20},
    {"MineAction", 15},        {"Position_1_Action", 5},  {"Position_2_Action", 10}, {"Position_3_Action", 15},
    {"RocketAction", 20},      {"RepairAction", 20},      {"ShieldAction", 20},      {"SpeedUpAction", 20}};

void BoosterLotteryPanel::rebuildTickets() {
    _actionProbabilityList.clear();
    for (const auto& [name, weight] : _actionProbabilityTable)
        for (int i = 0; i < weight; ++i) _actionProbabilityList.push_back(name);
    // A Fisher-Yates shuffle from the end: each ticket swaps with one at or before its own place.
    // The upper bound of Range is exclusive, hence i + 1, which lets a ticket stay where it is.
    for (int i = static_cast<int>(_actionProbabilityList.size()) - 1; i > 0; --i)
        std::swap(_actionProbabilityList[i], _actionProbabilityList[engine::Random::Range(0, i + 1)]);
}

void BoosterLotteryPanel::Awake() {
    _itemsTransform = engine::ChildLookup::Find(*this, "Items");
    if (engine::Transform* t = engine::ChildLookup::Find(*this, "Items/ItemRenderer")) {
        _itemRenderer = t->gameObject();
        t->gameObject()->SetActive(false);
    }
}

void BoosterLotteryPanel::open() {
    Panel::open();
    rebuildTickets();
    if (TopBar* bar = showroomMenu()->topBar())
        bar->setTitle(cobrill::LocaleManager::getString("booster_store_label", true));
    // Without a template there is nothing to clone, and an empty list would leave no valid index
    // to draw.
    if (_itemRenderer.get() == nullptr || _actionProbabilityList.empty()) return;
    for (int i = 0; i < kDraws; ++i) {
        const int count = static_cast<int>(_actionProbabilityList.size());
        // The drawn ticket stays in the list, so the same booster can come up more than once in
        // the five draws.
        const std::string& name = _actionProbabilityList[engine::Random::Range(0, count)];
        engine::GameObject* tile = engine::Object::Instantiate(_itemRenderer.get(), _itemsTransform.get(), false);
        tile->SetActive(true);
        // getIcon throws when a sprite is absent, so actions must cover the whole table: ten
        // sprites for twelve names, as the three Position boosters share one.
        if (auto* renderer = tile->GetComponent<BoosterLotteryItemRenderer>())
            renderer->create(BoosterStorePanel::getIcon(actions, name), name, "description");
    }
}

void BoosterLotteryPanel::itemClick(BoosterLotteryItemRenderer*) {
    SoundPlayer::instance()->play("ButtonClick");
    engine::Log::Info("itemClick(BoosterStoreItemRenderer item)");
}

ENGINE_REGISTER_COMPONENT(BoosterLotteryPanel) {
    type.field("actions", &BoosterLotteryPanel::actions).child("Items").child("Items/ItemRenderer");
}

}  // namespace velmora
