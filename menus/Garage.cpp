/*
 * Decides which car slot the garage holds and keeps it in step with the save and
 * ShareData::curPlayerCar. Init either sets the showroom up for a mode already chosen or opens the
 * mode panel, whose event later runs the same setup. InitShowroom finds the car remembered for the
 * mode, and browsing replaces the slot; both end in SelectCar, which records the name. BuyCar
 * books a purchase but takes no money, so the caller must check the balance and pay first.
 */
#include "menus/Garage.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "data/CarManager.h"
#include "data/CompaingControl.h"
#include "data/GameSaver.h"
#include "data/Save.h"
#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "menus/GameModePanel.h"
#include "menus/Panel.h"
#include "menus/Showroom.h"
#include "menus/ShowroomMenu.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/gameservices/SocialDecorator.h"

namespace velmora {

namespace {
// Turns a missing save into an exception, so callers can use the result without a null check.
std::shared_ptr<Save> save() {
    auto s = GameSaver::GameSave();
    if (s == nullptr) throw std::runtime_error("No progress save.");
    return s;
}
}  // namespace

Garage::Garage() : garageSlot(std::make_shared<CarSlot>(kPlaceholder)) {
    RegisterMethod<Garage>("InitShowroom", &Garage::InitShowroom);
}

void Garage::Init() {
    try {
        // Subscribed before the mode is checked, so a choice made in the panel opened below
        // reaches InitShowroom.
        if (GMPanel.get() != nullptr) GMPanel->ChangeGameMode.Add(this, &Garage::InitShowroom);
        if (ShareData::gameMode != GameMode::None) InitShowroom();
        else if (GMPanel.get() != nullptr) GMPanel->open();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Exception in ChangeGameMode:") + e.what() + "\n");
    }
}

void Garage::InitShowroom() {
    // As at start-up: an unreadable save is set aside and a fresh one started.
    GameSaver::LoadOrCreateGame();
    // Comes after LoadOrCreateGame because save() throws when there is no save object.
    auto s = save();
    const bool quick = ShareData::gameMode == GameMode::QuickRace;
    std::string name;
    // Quick race and career each remember their own car. In multiplayer, or before a first quick
    // race car is stored, the name stays empty and the current slot is kept.
    if (quick && !s->quickRace.car.empty()) name = s->quickRace.car;
    else if (ShareData::gameMode == GameMode::Career) name = s->car;
    ShareData::curPlayerCar = name;
    if (!name.empty())
        if (auto owned = CarManager::Instance().FindPlayerCarSlotByCarName(name)) garageSlot = owned;
    if (garageSlot != nullptr) {
        // The placeholder means no real car has been found yet. Quick race then borrows the career
        // car, while the other modes start with kFirstCareerCar.
        if (garageSlot->name == kPlaceholder) {
            garageSlot = quick ? CarManager::Instance().FindPlayerCarSlotByCarName(s->car)
                               : CarManager::Instance().FindCarSlotByCarName(kFirstCareerCar);
            if (garageSlot == nullptr) throw std::runtime_error("The garage has no car to show.");
        }
        SelectCar();
    }
    Showroom* showroom = Showroom::current();
    showroom->chargeBatteryInvoker();
    if (SettingManager::data().charge == 0)
        if (Panel* charge = showroom->showroomMenu()->chargePanel()) charge->open();
}

// Records the current slot under the active mode; multiplayer changes only curPlayerCar. SaveGame
// is called here only for a bought car, so browsing past unowned ones does not trigger a write.
void Garage::SelectCar() {
    if (garageSlot == nullptr) throw std::runtime_error("The garage has no car to show.");
    auto s = save();
    if (ShareData::gameMode == GameMode::QuickRace) s->quickRace.car = garageSlot->name;
    else if (ShareData::gameMode == GameMode::Career) s->car = garageSlot->name;
    ShareData::curPlayerCar = garageSlot->name;
    if (garageSlot->bought) GameSaver::SaveGame(false);
}

void Garage::Prev() {
    if (garageSlot == nullptr) return;
    // A null neighbour keeps the current car, which is then simply selected again.
    if (auto slot = CarManager::Instance().PrevSlot(*garageSlot)) garageSlot = slot;
    SelectCar();
}

void Garage::Next() {
    if (garageSlot == nullptr) return;
    if (auto slot = CarManager::Instance().NextSlot(*garageSlot)) garageSlot = slot;
    SelectCar();
}

void Garage::BuyCar() {
    if (garageSlot == nullptr) return;
    CarManager& cars = CarManager::Instance();
    cars.AddPlayerCar(garageSlot);
    // Marked before SaveCar, so the slot handed over already counts as bought.
    garageSlot->bought = true;
    GameSaver::SaveCar(*garageSlot);

    const std::string& name = garageSlot->name;
    SocialDecorator& social = SocialDecorator::instance();
    if (name == "Tractor") social.reportAchievement("achievement_farmer");
    else if (name == "Cart") social.reportAchievement("achievement_jockey");
    else if (name == "Bobsleigh" || name == "SnowScooter") social.reportAchievement("achievement_fast_skis");
    else if (name == "Police") social.reportAchievement("achievement_good_cop");
    social.reportAchievement("achievement_collector");
    // Counted after AddPlayerCar and tested for exactly 2, so later purchases do not report it
    // again.
    if (cars.playerCarsSlots.size() == 2) social.reportAchievement("achievement_middle_class");

    const SettingData& d = SettingManager::data();
    AnalyticsDecorator::instance().unlockVehicle(name, save()->progressTrack, d.coinsOverall, d.beadsOverall);
    GameSaver::SaveGame(false);
}

ENGINE_REGISTER_COMPONENT(Garage) { type.field("GMPanel", &Garage::GMPanel); }

}  // namespace velmora
