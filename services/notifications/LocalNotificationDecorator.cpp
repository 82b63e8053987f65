/*
 * Stands in the scene as a reminder service that survives scene loads and answers each request
 * with a log line; scheduling logs the text and the number of days and keeps no record of either.
 */
#include "services/notifications/LocalNotificationDecorator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace velmora {

void LocalNotificationDecorator::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void LocalNotificationDecorator::CancelNotifications() {
    engine::Log::Info("NotificationService::CancelNotifications()");
}

void LocalNotificationDecorator::ScheduleNotification(const std::string&, const std::string& text, int days, int) {
    engine::Log::Info("NotificationService::ScheduleNotification(): " + text + ", days = " + std::to_string(days));
}

}  // namespace velmora
