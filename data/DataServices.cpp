/*
 * Fills the unset hooks with lambdas that look up their service when they are called, so
 * installing them touches no service. A hook that is already set is kept, which lets a test put
 * its own in place first and makes a second call change nothing.
 */
#include "data/DataServices.h"

#include "engine/core/GameObject.h"
#include "framework/services/ServiceManager.h"
#include "services/ads/AdMobDecorator.h"
#include "services/ads/AdMobRewardedVideo.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/notifications/LocalNotificationDecorator.h"

namespace velmora {

void DataServices::InstallDefaults() {
    if (!analyticsAssert)
        analyticsAssert = [](bool condition, const std::string& context, const std::string& message) {
            AnalyticsDecorator::instance().assert_(condition, context, message);
        };
    if (!analyticsSourceCharges)
        analyticsSourceCharges = [](int amount, const std::string& identifier) {
            AnalyticsDecorator::instance().sourceCharges(amount, identifier);
        };
    if (!isRewardedVideoReady) isRewardedVideoReady = [] { return AdMobDecorator::instance()->isRewardedAvailable(); };
    if (!requestRewardedVideo) requestRewardedVideo = [] { AdMobDecorator::instance()->requestRewardedVideo(); };
    if (!ensureNotificationService)
        ensureNotificationService = [] {
            // A second reminder object would be made on a repeated call without this check.
            if (ServiceManager::HasService<LocalNotificationDecorator>()) return;
            engine::GameObject* go = engine::GameObject::Create("LocalNotificationDecorator");
            // Keeps the object alive across scene loads, since the registry goes on using its
            // component.
            engine::Object::DontDestroyOnLoad(go);
            ServiceManager::AddService(go->AddComponent<LocalNotificationDecorator>());
        };
    if (!cancelNotifications)
        cancelNotifications = [] {
            // Without a registered service this does nothing, as does scheduling below, so
            // ensureNotificationService has to run first.
            if (auto* service = ServiceManager::GetService<LocalNotificationDecorator>()) service->CancelNotifications();
        };
    if (!scheduleNotification)
        scheduleNotification = [](const std::string& title, const std::string& text, int days, int badge) {
            if (auto* service = ServiceManager::GetService<LocalNotificationDecorator>())
                service->ScheduleNotification(title, text, days, badge);
        };
}

}  // namespace velmora
