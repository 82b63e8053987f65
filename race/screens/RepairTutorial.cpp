/*
 * Gives the repair lesson when the player's car enters the trigger, then reports the tutorial step
 * and switches its own object off.
 */
#include "race/screens/RepairTutorial.h"

#include "data/SettingData.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "race/screens/BoosterActionTutorial.h"
#include "race/screens/ElementAccentuator.h"
#include "race/screens/TutorialToast.h"
#include "race/vehicles/Car.h"
#include "services/analytics/AnalyticsDecorator.h"

void RepairTutorial::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr) return;
    engine::Log::Info("RepairTutorial::OnTriggerEnter(): " + other->name());
    // Other colliders and opponents' cars return here and leave the trigger armed for the player.
    if (!other->CompareTag("Car") || !BoosterActionTutorial::isPlayerCar(other)) return;
    constexpr auto slide = velmora::SettingData::TutorialSlide::RepairPractise;
    const char* slideName = velmora::SettingData::TutorialSlideName(slide);
    if (TutorialToast* toast = TutorialToast::race()) toast->show(std::string("tutorial_") + slideName, 0.0f, true, true);
    velmora::AnalyticsDecorator::instance().proceedTutorial(slideName, true);
    // Deactivating the object is what limits the lesson to one showing; it happens even if no
    // toast was available.
    gameObject()->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(RepairTutorial) {}
