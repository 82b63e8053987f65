/*
 * Drives the garage screen: it puts the current car's model on the stand, chooses the buttons that
 * fit its state and carries out purchases. Garage owns the current slot; this view asks it to move
 * or buy, then passes the slot to OnSelectCar, which redraws everything. Prices carry their
 * currency in the sign: negative means beads, otherwise coins. Both purchase paths ask TryBuy
 * first, pay through Player::AdjMoney, change the slot and only then redraw, since the redraw
 * reads the slot's new state. Balance changes come back through Player::OnAdjMoney to UpdateMoney.
 */
#include "menus/GarageView.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/CarManager.h"
#include "data/CompaingControl.h"
#include "data/GameSaver.h"
#include "data/Player.h"
#include "data/Save.h"
#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/render/QualitySettings.h"
#include "framework/locale/LocaleManager.h"
#include "framework/utils/NumberFormatter.h"
#include "menus/Garage.h"
#include "menus/Panel.h"
#include "menus/Showroom.h"
#include "menus/ShowroomMenu.h"
#include "menus/ShowroomTutorial.h"
#include "menus/TrackListView.h"
#include "menus/UpgradePanel.h"
#include "menus/WeightPanel.h"
#include "race/vehicles/DestructibleVehicle.h"
#include "race/vehicles/IlluminatibleVehicle.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/gameservices/SocialDecorator.h"

namespace velmora {

namespace {
// Both overloads skip null, so a button or icon left unassigned in the scene is simply not
// switched.
void show(engine::Component* c, bool value) {
    if (c != nullptr) c->gameObject()->SetActive(value);
}
void show(engine::GameObject* go, bool value) {
    if (go != nullptr) go->SetActive(value);
}
ShowroomMenu* menu() { return Showroom::current()->showroomMenu(); }
void play(const char* id) { SoundPlayer::instance()->play(id); }
}  // namespace

GarageView::GarageView() {
    RegisterMethod<GarageView>("PrevCar", &GarageView::PrevCar);
    RegisterMethod<GarageView>("NextCar", &GarageView::NextCar);
    RegisterMethod<GarageView>("BuyCar", &GarageView::BuyCar);
    RegisterMethod<GarageView>("Race", &GarageView::Race);
    RegisterMethod<GarageView>("Multiplayer", &GarageView::Multiplayer);
    RegisterMethod<GarageView>("Charge", &GarageView::Charge);
    RegisterMethod<GarageView>("Share", &GarageView::Share);
    RegisterMethod<GarageView>("Bank", &GarageView::Bank);
}

// Connects the buttons, sets up the garage and subscribes to upgrade and money events. Unassigned
// references are skipped, so a scene may leave out some of the buttons or bars.
void GarageView::Start() {
    engine::QualitySettings::shadowDistance = kShadowDistance;
    const std::pair<engine::Button*, void (GarageView::*)()> buttons[] = {
        {prevButton.get(), &GarageView::PrevCar},     {nextButton.get(), &GarageView::NextCar},
        {buyButton.get(), &GarageView::BuyCar},       {raceButton.get(), &GarageView::Race},
        {multiplayerButton.get(), &GarageView::Multiplayer}, {chargeButton.get(), &GarageView::Charge},
        {shareButton.get(), &GarageView::Share},      {coinsButton.get(), &GarageView::Bank}};
    for (const auto& [button, method] : buttons)
        if (button != nullptr) button->onClick.Add(this, method);
    if (garage.get() != nullptr) garage->Init();
    for (UpgradePanel* bar : {accelerationPanel.get(), handlingPanel.get(), speedPanel.get(), robustnessPanel.get()})
        if (bar != nullptr) bar->OnAddUpgrade.Add(this, &GarageView::AddUpgrade);
    Player::OnAdjMoney().Add(this, &GarageView::UpdateMoney);
    // Remembers that Start ran, so OnDestroy removes the handler only if it was added.
    _subscribed = true;
}

void GarageView::OnDestroy() {
    // Player's event is reached through a static call and does not belong to this view, so the
    // handler has to be taken off before the view goes away.
    if (_subscribed) Player::OnAdjMoney().Remove(this, &GarageView::UpdateMoney);
    _subscribed = false;
}

void GarageView::OnEnable() {
    // Until Garage has found a real car its slot is null or the placeholder, for which there is
    // nothing to draw.
    if (garage.get() == nullptr || garage->garageSlot == nullptr || garage->garageSlot->name == Garage::kPlaceholder) return;
    if (carNameText.get() != nullptr) carNameText->SetColor(engine::Color::white);
    OnSelectCar(garage->garageSlot);
}

void GarageView::showName(const CarSlot& slot) {
    // A slot without a prefab name has no locale key to build, so the previous text stays.
    if (carNameText.get() == nullptr || slot.prefabName.empty()) return;
    const std::string name = cobrill::LocaleManager::getString("vehicle_" + slot.prefabName, true);
    // Hidden cars are listed with "H: " before the translated name.
    carNameText->SetText(slot.hidden ? "H: " + name : name);
}

// Redraws the whole view for one slot: model, name, weight, upgrade bars and buttons. It can be
// called again for the same slot, and is after a purchase or upgrade, because it rebuilds from the
// slot's current values. A null slot leaves the screen as it is.
void GarageView::OnSelectCar(std::shared_ptr<CarSlot> carSlot) {
    if (carSlot == nullptr) return;
    if (curCar.get() != nullptr) engine::Object::Destroy(curCar.get());
    // Cleared at once, so that if the new model fails to load curCar does not keep pointing at the
    // destroyed one.
    curCar = nullptr;
    engine::GameObject* model = nullptr;
    if (auto source = engine::Resources::Load<engine::GameObject>(kModelFolder + carSlot->prefabName)) {
        model = engine::Object::Instantiate(source.get(), engine::Vector3(0, 0, 0), engine::Quaternion::identity);
        if (engine::Transform* stand = platform.get()) {
            // Parented first because the local rotation set next is relative to the stand;
            // identity then makes the car face the way the stand does.
            model->transform()->SetParent(stand, true);
            model->transform()->SetLocalRotation(engine::Quaternion::identity);
            model->transform()->SetPosition(stand->position());
        }
        curCar = model;
    }
    if (garage.get() != nullptr && garage->garageSlot != nullptr) showName(*garage->garageSlot);
    // Without a garage model the stand stays empty and the weight bar keeps the last car's weight.
    if (model != nullptr && carSlot->prefabName != _weighedModel && weightPanel.get() != nullptr) {
        if (auto* body = model->GetComponentInChildren<DestructibleVehicle>(true)) {
            weightPanel->SetWeight(body->weight());
            _weighedModel = carSlot->prefabName;
        }
    }
    // The bars get the slot on every call, even for the same car, so they follow a level that has
    // just been bought.
    for (UpgradePanel* bar : {accelerationPanel.get(), speedPanel.get(), handlingPanel.get(), robustnessPanel.get()})
        if (bar != nullptr) bar->SetCarSlot(carSlot);

    // The buttons are first set as if the battery were charged; the last block overrides them for
    // an owned car without charge.
    show(chargeButton.get(), false);
    const bool owned = carSlot->bought;
    show(buyButton.get(), !owned);
    show(raceButton.get(), owned);
    show(shareButton.get(), owned);
    if (!owned) {
        // A price of -30 shows as 30 with the beads icon, and 500 shows as 500 with the coins
        // icon. Zero counts as coins.
        const bool inBeads = carSlot->price < 0;
        if (buyButtonPriceText.get() != nullptr)
            buyButtonPriceText->SetText(cobrill::NumberFormatter::format(static_cast<std::int64_t>(std::abs(carSlot->price))));
        show(beadsIcon.get(), inBeads);
        show(coinsIcon.get(), !inBeads);
    }
    // An owned car with no charge left offers only charging out of these four buttons. An unowned
    // car keeps its buy button whatever the charge.
    if (owned && SettingManager::data().charge <= 0) {
        show(buyButton.get(), false);
        show(raceButton.get(), false);
        show(shareButton.get(), false);
        show(chargeButton.get(), true);
    }
}

// The sign of the price picks the balance and its size is the amount needed. A price of -30 needs
// at least 30 beads, and exactly 30 is enough; a price of 500 is compared with the coins.
bool GarageView::TryBuy(int price) {
    const SettingData& d = SettingManager::data();
    const bool inBeads = price < 0;
    const int amount = std::abs(price);
    if ((inBeads ? d.beads() : d.coins()) >= amount) return true;
    ShowroomMenu* m = menu();
    Panel* panel = inBeads ? m->beadsBankInsufficientFundsPanel() : m->coinsBankInsufficientFundsPanel();
    if (panel != nullptr) panel->open();
    return false;
}

// Copies both balances to the showroom, since the handler is not told which one changed.
void GarageView::UpdateMoney() {
    engine::Log::Info("UpdateMoney()");
    const SettingData& d = SettingManager::data();
    Showroom* showroom = Showroom::current();
    showroom->setCoins(d.coins());
    showroom->setBeads(d.beads());
}

void GarageView::PrevCar() {
    // When invalidateEvent() returns false the click is dropped with no move and no sound.
    if (!ShowroomMenu::invalidateEvent() || garage.get() == nullptr) return;
    garage->Prev();
    // Read after Prev(), which may have replaced the slot; at the end of the list it is the same
    // car, drawn again.
    OnSelectCar(garage->garageSlot);
    play("ButtonClick");
}

void GarageView::NextCar() {
    if (!ShowroomMenu::invalidateEvent() || garage.get() == nullptr) return;
    garage->Next();
    OnSelectCar(garage->garageSlot);
    play("ButtonClick");
}

// Checks the balance, pays, then lets Garage book the car. When funds are short TryBuy has already
// opened the matching panel, so only the click sounds and the slot stays unbought.
void GarageView::BuyCar() {
    if (garage.get() == nullptr || garage->garageSlot == nullptr) return;
    auto slot = garage->garageSlot;
    const int price = slot->price;
    if (!TryBuy(price)) {
        play("ButtonClick");
        return;
    }
    Player::AdjMoney(-price, price < 0);
    garage->BuyCar();
    // Redrawn after Garage::BuyCar has set bought, which swaps the buy button for race and share,
    // or for charge when the battery is empty.
    OnSelectCar(slot);
    GameSaver::SaveCar(*slot);
    // Has to follow OnSelectCar, which destroys the old model and puts a new instance in curCar; a
    // component added earlier would be lost with the old one.
    if (curCar.get() != nullptr && curCar->GetComponent<IlluminatibleVehicle>() == nullptr)
        curCar->AddComponent<IlluminatibleVehicle>();
    // Analytics gets a positive amount in either currency: a price of -30 is reported as 30 beads.
    if (price < 0) AnalyticsDecorator::instance().sinkBeads(-price, slot->name);
    else AnalyticsDecorator::instance().sinkCoins(price, slot->name);
    play("VehicleBuy");
}

// Opens the next screen for the mode: quick race has its own panel, career opens the track list.
// In any other mode no panel opens, but the click still sounds and the game is saved.
void GarageView::Race() {
    if (!ShowroomMenu::invalidateEvent() || garage.get() == nullptr) return;
    OnSelectCar(garage->garageSlot);
    ShowroomMenu* m = menu();
    if (ShareData::gameMode == GameMode::QuickRace) {
        if (Panel* quick = m->quickRacePanel()) quick->open();
    } else if (ShareData::gameMode == GameMode::Career) {
        if (TrackListView* list = m->tracksPanel()) {
            list->open();
            auto save = GameSaver::GameSave();
            // The condition covers both tests before the "?": with all cups won or no save the
            // list starts at cup 0, otherwise at the cup in progress.
            list->SetCup(CompaingControl::Instance().IsAllCupsWon() || save == nullptr ? 0 : save->progressCup);
        }
    }
    play("ButtonClick");
    GameSaver::SaveGame(false);
}

void GarageView::Multiplayer() {
    play("ButtonClick");
    if (Panel* p = menu()->multiplayerPanel()) p->open();
}

void GarageView::Charge() {
    play("ButtonClick");
    if (Panel* p = menu()->chargePanel()) p->open();
}

void GarageView::Share() {
    play("ButtonClick");
    if (Panel* p = menu()->sharePanel()) p->open();
}

void GarageView::Bank() {
    play("ButtonClick");
    if (Panel* p = menu()->coinsBankPanel()) p->open();
    AnalyticsDecorator::instance().navigationCoinsClick();
}

// Buys the next step of the upgrade shown by the sending bar. The step is checked before any money
// moves, so a full ladder costs nothing.
void GarageView::AddUpgrade(UpgradePanel* sender) {
    if (sender == nullptr || garage.get() == nullptr || garage->garageSlot == nullptr) return;
    auto slot = garage->garageSlot;
    const CarUpgradeType type = sender->upgradeType;
    const auto& ladder = slot->upgrades(type);
    // The level is the number of steps already bought and also the index of the next one. With 2
    // bought on a ladder of 5, ladder[2] is the third step; at 5 the ladder is finished.
    const int level = slot->upgradePoint(type);
    // Past the end of the ladder there is no step to buy.
    if (level < 0 || level >= static_cast<int>(ladder.size())) return;
    const int price = ladder[level].price;
    if (!TryBuy(price)) {
        play("ButtonClick");
        return;
    }
    Player::AdjMoney(-price, price < 0);
    CarManager::AddUpgrade(type, *slot);

    const std::string stat = CarUpgradeTypeName(type);
    AnalyticsDecorator& analytics = AnalyticsDecorator::instance();
    if (price < 0) analytics.sinkBeads(-price, stat);
    else analytics.sinkCoins(price, stat);
    const SettingData& d = SettingManager::data();
    analytics.upgradeVehicle(slot->name, stat, d.coinsOverall, d.beadsOverall);

    SocialDecorator& social = SocialDecorator::instance();
    // Evaluated after the new step is booked, so the purchase that completes a ladder is the one
    // that reports it.
    auto full = [&](CarUpgradeType t) { return slot->upgradePoint(t) == static_cast<int>(slot->upgrades(t).size()); };
    if (full(type)) {
        if (type == CarUpgradeType::Acceleration) social.reportAchievement("achievement_sprinter");
        else if (type == CarUpgradeType::Speed) social.reportAchievement("achievement_all_horsepower");
        else if (type == CarUpgradeType::Robustness) social.reportAchievement("achievement_armored");
    }
    // Handling has no achievement of its own but must be full here too, so the fourth ladder to be
    // completed triggers this one, whichever it is.
    if (full(CarUpgradeType::Handling) && full(CarUpgradeType::Acceleration) && full(CarUpgradeType::Speed) &&
        full(CarUpgradeType::Robustness))
        social.reportAchievement("achievement_full_power");

    if (ShowroomTutorial* tutorial = Showroom::current()->tutorial()) tutorial->vehicleUpgradeComplete();
    // Redraws with the new level and also refreshes the buttons, before the car and the game are
    // saved.
    OnSelectCar(slot);
    GameSaver::SaveCar(*slot);
    GameSaver::SaveGame(false);
    play("VehicleUpgrade");
}

ENGINE_REGISTER_COMPONENT(GarageView) {
    type.field("garage", &GarageView::garage)
        .field("prevButton", &GarageView::prevButton)
        .field("nextButton", &GarageView::nextButton)
        .field("buyButton", &GarageView::buyButton)
        .field("raceButton", &GarageView::raceButton)
        .field("chargeButton", &GarageView::chargeButton)
        .field("multiplayerButton", &GarageView::multiplayerButton)
        .field("shareButton", &GarageView::shareButton)
        .field("coinsButton", &GarageView::coinsButton)
        .field("buyButtonPriceText", &GarageView::buyButtonPriceText)
        .field("coinsIcon", &GarageView::coinsIcon)
        .field("beadsIcon", &GarageView::beadsIcon)
        .field("carNameText", &GarageView::carNameText)
        .field("accelerationPanel", &GarageView::accelerationPanel)
        .field("handlingPanel", &GarageView::handlingPanel)
        .field("speedPanel", &GarageView::speedPanel)
        .field("robustnessPanel", &GarageView::robustnessPanel)
        .field("weightPanel", &GarageView::weightPanel)
        .field("careerPage", &GarageView::careerPage)
        .field("quickRacePage", &GarageView::quickRacePage)
        .field("platform", &GarageView::platform);
}

}  // namespace velmora
