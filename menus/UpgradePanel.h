/*
 * Joins a car slot, one upgrade type and the widgets that show them. Setting the slot through
 * SetCarSlot redraws at once, while writing carSlot or upgradeType directly shows nothing new
 * until OnChange is called.
 */
#pragma once
#include <memory>
#include <vector>

#include "data/CarSlot.h"
#include "data/CarUpgradeType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/UpgaragePointVis.h"
#include "menus/UpgradeBar.h"

namespace velmora {

/// One stat's bar in the car view: initial value, ladder steps and the next step's price.
class UpgradePanel : public engine::Component {
    ENGINE_COMPONENT(UpgradePanel)
public:
    static constexpr const char* kMax = "MAX";

    UpgradePanel();
    UpgradePanel(const UpgradePanel&) = default;

    /// Raised when the player asks for the next step of an owned car.
    engine::Event<UpgradePanel*> OnAddUpgrade;

    void Start() override;
    void SetCarSlot(std::shared_ptr<CarSlot> slot);
    void AddUpgrade();
    void applyLocale();
    // Rebuilds all segments, so pointers taken from upgaragePoints earlier are no longer valid.
    void OnChange();

    CarUpgradeType upgradeType = CarUpgradeType::Handling;
    std::shared_ptr<CarSlot> carSlot;
    engine::Ref<engine::GameObject> coinsIcon;
    engine::Ref<engine::GameObject> beadsIcon;
    engine::Ref<engine::Text> panelName;
    engine::Ref<engine::Text> upgradePriceText;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Transform> progressBar;
    engine::Ref<UpgaragePointVis> upgaragePoint;
    // The three colours mark steps not bought, the initial part with steps that came without a
    // purchase, and purchased steps.
    engine::Color inactive{0.3f, 0.3f, 0.3f, 1.0f};
    engine::Color active{1.0f, 0.8f, 0.2f, 1.0f};
    engine::Color bought{0.4f, 1.0f, 0.4f, 1.0f};
    std::vector<UpgaragePointVis*> upgaragePoints;
    // Share of the bar left free after the initial value and all steps; 1 when there is no car.
    float fss = 1.0f;

private:
    void setAccent(bool on);
    UpgradeBar _bar;
    bool _bound = false;
};

}  // namespace velmora
