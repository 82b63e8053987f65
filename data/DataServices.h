#pragma once
#include <functional>
#include <string>

namespace velmora {

/// The few calls this library makes into analytics, ads and reminders, routed through hooks so that tests
/// can watch them. The first scene controller points the unset ones at the real services; until then an
/// unset hook does nothing (no ad is ever ready).
class DataServices {
public:
    /// Points every unset hook at the analytics, ad and reminder wrappers.
    static void InstallDefaults();

    /// Analytics `assert`: reports an error event when the condition is false.
    static inline std::function<void(bool condition, const std::string& context, const std::string& message)>
        analyticsAssert;
    /// Analytics `sourceCharges`.
    static inline std::function<void(int amount, const std::string& identifier)> analyticsSourceCharges;

    static inline std::function<bool()> isRewardedVideoReady;
    static inline std::function<void()> requestRewardedVideo;

    /// Makes and registers the reminder service when the registry has none.
    static inline std::function<void()> ensureNotificationService;
    static inline std::function<void()> cancelNotifications;
    static inline std::function<void(const std::string& title, const std::string& text, int days, int iconBadgeNumber)>
        scheduleNotification;

    static void Assert(bool condition, const std::string& context, const std::string& message) {
        if (analyticsAssert) analyticsAssert(condition, context, message);
    }
    static void SourceCharges(int amount, const std::string& identifier) {
        if (analyticsSourceCharges) analyticsSourceCharges(amount, identifier);
    }
    static bool RewardedVideoReady() { return isRewardedVideoReady && isRewardedVideoReady(); }
    static void RequestRewardedVideo() {
        if (requestRewardedVideo) requestRewardedVideo();
    }
    static void EnsureNotificationService() {
        if (ensureNotificationService) ensureNotificationService();
    }
    static void CancelNotifications() {
        if (cancelNotifications) cancelNotifications();
    }
    static void ScheduleNotification(const std::string& title, const std::string& text, int days, int badge) {
        if (scheduleNotification) scheduleNotification(title, text, days, badge);
    }
    /// Back to all unset (tests).
    static void Reset() {
        analyticsAssert = nullptr;
        analyticsSourceCharges = nullptr;
        isRewardedVideoReady = nullptr;
        requestRewardedVideo = nullptr;
        ensureNotificationService = nullptr;
        cancelNotifications = nullptr;
        scheduleNotification = nullptr;
    }
};

}  // namespace velmora
