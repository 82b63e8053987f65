#pragma once
#include <memory>
#include <string>

#include "data/CarSlot.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/Garage.h"
#include "menus/Panel.h"
#include "menus/TrackListView.h"
#include "menus/UpgradePanel.h"
#include "menus/WeightPanel.h"

namespace velmora {

/// The garage's car view: the model on the stand, its name, upgrade and weight bars, and the buttons to
/// browse, buy, race, charge, share and open the coins bank.
class GarageView : public engine::Component {
    ENGINE_COMPONENT(GarageView)
public:
    static constexpr const char* kModelFolder = "Cars/ForGarage/";
    static constexpr float kShadowDistance = 18.0f;

    GarageView();
    GarageView(const GarageView&) = default;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnSelectCar(std::shared_ptr<CarSlot> carSlot);
    /// Whether the balance covers the price; otherwise opens the lacking currency's insufficient-funds panel.
    /// Pays nothing.
    bool TryBuy(int price);
    void UpdateMoney();
    void AddUpgrade(UpgradePanel* sender);

    void PrevCar();
    void NextCar();
    void BuyCar();
    void Race();
    void Multiplayer();
    void Charge();
    void Share();
    void Bank();

    engine::Ref<Garage> garage;
    engine::Ref<engine::Button> prevButton, nextButton, buyButton, raceButton, chargeButton, multiplayerButton,
        shareButton, coinsButton;
    engine::Ref<engine::Text> buyButtonPriceText;
    engine::Ref<engine::GameObject> coinsIcon;
    engine::Ref<engine::GameObject> beadsIcon;
    engine::Ref<engine::Text> carNameText;
    engine::Ref<UpgradePanel> accelerationPanel, handlingPanel, speedPanel, robustnessPanel;
    engine::Ref<WeightPanel> weightPanel;
    engine::Ref<TrackListView> careerPage;
    engine::Ref<Panel> quickRacePage;
    engine::Ref<engine::Transform> platform;
    engine::Ref<engine::GameObject> curCar;

private:
    void showName(const CarSlot& slot);
    bool _subscribed = false;
    std::string _weighedModel;
};

}  // namespace velmora
