/*
 * Draws one upgrade row of the car view: a segmented bar, the price of the next step and the buy
 * button. SetCarSlot and AddUpgrade both end in OnChange, which rebuilds the whole row from the
 * slot and the player's settings, so nothing is patched in place. The panel does not take the
 * payment itself; it raises OnAddUpgrade and then redraws.
 */
#include "menus/UpgradePanel.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/SettingManager.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/ui/Button.h"
#include "framework/locale/LocaleManager.h"
#include "framework/utils/NumberFormatter.h"
#include "menus/UpgaragePointVis.h"
#include "race/screens/ElementAccentuator.h"

namespace velmora {

namespace {
void show(engine::GameObject* go, bool value) {
    if (go != nullptr) go->SetActive(value);
}
// The type is a content field, so it may hold a number outside the four known ones. Callers test
// it here before using it to build a text key or to query the slot.
bool knownType(CarUpgradeType t) {
    const int v = static_cast<int>(t);
    return v >= 0 && v <= 3;
}
}  // namespace

UpgradePanel::UpgradePanel() { RegisterMethod<UpgradePanel>("AddUpgrade", &UpgradePanel::AddUpgrade); }

void UpgradePanel::Start() {
    // _bound keeps a second Start from adding the handler again, which would raise OnAddUpgrade
    // twice per click.
    if (upgradeButton.get() != nullptr && !_bound) {
        upgradeButton->onClick.Add(this, &UpgradePanel::AddUpgrade);
        _bound = true;
    }
    applyLocale();
}

void UpgradePanel::SetCarSlot(std::shared_ptr<CarSlot> slot) {
    carSlot = std::move(slot);
    OnChange();
}

void UpgradePanel::AddUpgrade() {
    if (carSlot == nullptr || !carSlot->bought) return;
    OnAddUpgrade.Invoke(this);
    // Redrawn after the event, so that a step bought by a listener during the call already shows
    // in the bar and the price.
    OnChange();
}

void UpgradePanel::applyLocale() {
    if (panelName.get() != nullptr && knownType(upgradeType))
        panelName->SetText(cobrill::LocaleManager::getString(std::string("upgrade_") + CarUpgradeTypeName(upgradeType), true));
}

void UpgradePanel::setAccent(bool on) {
    if (upgradeButton.get() == nullptr) return;
    auto* accent = upgradeButton->gameObject()->GetComponent<ElementAccentuator>();
    if (accent == nullptr) return;
    accent->SetEnabled(on);
    if (on) accent->play();
    else accent->forceStop();
}

void UpgradePanel::OnChange() {
    // add appends segments, so the old ones must go first or each redraw would lengthen the bar.
    _bar.clear(upgaragePoints);
    fss = 1.0f;
    engine::Transform* bar = progressBar.get();
    UpgaragePointVis* point = upgaragePoint.get();
    if (carSlot == nullptr || !knownType(upgradeType)) {
        // With no slot or an unknown type, one transparent segment of share 1 stands for an empty
        // bar.
        _bar.add(upgaragePoints, bar, point, 1.0f, UpgradeBar::kFree);
        if (upgradePriceText.get() != nullptr) upgradePriceText->SetText("");
        return;
    }
    const bool owned = carSlot->bought;
    if (upgradeButton.get() != nullptr) upgradeButton->SetInteractable(owned);
    if (upgradePriceText.get() != nullptr)
        upgradePriceText->SetColor(owned ? engine::Color::white : engine::Color(1.0f, 1.0f, 1.0f, 0.5f));

    const float initial = carSlot->initial(upgradeType);
    const auto& ladder = carSlot->upgrades(upgradeType);
    _bar.add(upgaragePoints, bar, point, initial, active);
    // What the steps leave over. With an initial share of 0.4 and three steps of 0.1, free goes
    // from 0.6 down to 0.3, and the transparent segment added last takes that 0.3 so the coloured
    // ones keep their true proportions.
    float free = 1.0f - initial;
    for (const UpgradePoint& step : ladder) {
        // Steps not bought are inactive; among the bought ones, those flagged purchase get their
        // own colour and the rest look like the initial share.
        const engine::Color& c = !step.bought ? inactive : (step.purchase ? bought : active);
        _bar.add(upgaragePoints, bar, point, step.points, c);
        free -= step.points;
    }
    fss = free;

    const int level = carSlot->upgradePoint(upgradeType);
    bool affordable = false;
    // The level doubles as the index of the next step to buy. With three steps, level 2 still
    // prices ladder[2], while level 3 is the maximum; an empty ladder is at its maximum from level
    // 0. This test must come before ladder[level] is read.
    bool atMax = level >= static_cast<int>(ladder.size());
    if (atMax) {
        show(coinsIcon.get(), false);
        show(beadsIcon.get(), false);
        if (upgradeButton.get() != nullptr) upgradeButton->SetInteractable(false);
        if (upgradePriceText.get() != nullptr) upgradePriceText->SetText(kMax);
    } else {
        const int price = ladder[level].price;
        const SettingData& d = SettingManager::data();
        // Zero counts as beads here, and is always affordable.
        const bool inBeads = price <= 0;
        // The sign of the price picks the currency: 300 costs 300 coins, -5 costs 5 beads.
        const int amount = std::abs(price);
        affordable = inBeads ? d.beads() >= amount : d.coins() >= amount;
        show(beadsIcon.get(), inBeads);
        show(coinsIcon.get(), !inBeads);
        if (upgradePriceText.get() != nullptr)
            upgradePriceText->SetText(cobrill::NumberFormatter::format(static_cast<std::int64_t>(amount)));
    }
    _bar.add(upgaragePoints, bar, point, fss, UpgradeBar::kFree);

    const SettingData& d = SettingManager::data();
    // The accent is a tutorial hint, started only after the tutorial race and before the tutorial
    // upgrade, for an owned car whose next step the player can pay for.
    if (!d.tutorialRaceFinish || d.tutorialVehicleUpgrade || !owned || atMax) setAccent(false);
    else if (affordable) setAccent(true);
}

ENGINE_REGISTER_COMPONENT(UpgradePanel) {
    type.field("upgradeType", &UpgradePanel::upgradeType)
        .field("coinsIcon", &UpgradePanel::coinsIcon)
        .field("beadsIcon", &UpgradePanel::beadsIcon)
        .field("panelName", &UpgradePanel::panelName)
        .field("upgradePriceText", &UpgradePanel::upgradePriceText)
        .field("upgradeButton", &UpgradePanel::upgradeButton)
        .field("progressBar", &UpgradePanel::progressBar)
        .field("upgaragePoint", &UpgradePanel::upgaragePoint)
        .field("inactive", &UpgradePanel::inactive)
        .field("active", &UpgradePanel::active)
        .field("bought", &UpgradePanel::bought);
}

}  // namespace velmora
