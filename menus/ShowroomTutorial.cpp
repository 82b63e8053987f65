/*
 * Shows the upgrade toast at Start when a race is finished but no upgrade has been bought, and
 * hides it once vehicleUpgradeComplete sets the flag.
 */
#include "menus/ShowroomTutorial.h"

#include <string>

#include "data/SettingData.h"
#include "data/SettingManager.h"
#include "engine/content/ComponentRegistration.h"
#include "menus/Showroom.h"
#include "menus/ShowroomMenu.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {

namespace {
const char* slideName() { return SettingData::TutorialSlideName(SettingData::TutorialSlide::VehicleUpgrade); }
}  // namespace

void ShowroomTutorial::Start() {
    // The toast is looked up before the early return, so vehicleUpgradeComplete has it whichever
    // way Start ends. Without a showroom or menu the reference stays empty; the flag and the
    // analytics still go ahead.
    if (Showroom* showroom = Showroom::live())
        if (ShowroomMenu* menu = showroom->showroomMenu()) _tutorialToast = menu->tutorialToast();
    const SettingData& d = SettingManager::data();
    if (!d.tutorialRaceFinish || d.tutorialVehicleUpgrade) return;
    // No pause and no close button: the hint stays until the first upgrade.
    if (TutorialToast* toast = _tutorialToast.get()) toast->show(std::string("tutorial_") + slideName(), kShowDelay, false, false);
    AnalyticsDecorator::instance().proceedTutorial(slideName(), false);
}

void ShowroomTutorial::vehicleUpgradeComplete() {
    SettingData& d = SettingManager::data();
    // Later upgrades stop here, so the step is reported as completed once.
    if (d.tutorialVehicleUpgrade) return;
    d.tutorialVehicleUpgrade = true;
    AnalyticsDecorator::instance().proceedTutorial(slideName(), true);
    if (TutorialToast* toast = _tutorialToast.get()) toast->hide();
}

ENGINE_REGISTER_COMPONENT(ShowroomTutorial) {}

}  // namespace velmora
