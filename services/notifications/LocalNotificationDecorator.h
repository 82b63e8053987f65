#pragma once
#include <string>

#include "engine/core/Component.h"

namespace velmora {

/// The reminder service. Reminders are only written to the log; nothing reaches the platform.
class LocalNotificationDecorator : public engine::Component {
    ENGINE_COMPONENT(LocalNotificationDecorator)
public:
    /// The registry keeps handing out this one service, so it must outlive scene loads.
    void Awake() override;

    void CancelNotifications();
    /// `title` and `iconBadgeNumber` are not used.
    void ScheduleNotification(const std::string& title, const std::string& text, int days, int iconBadgeNumber);
};

}  // namespace velmora
