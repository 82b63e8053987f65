#pragma once
#include <functional>
#include <string>

#include "engine/core/RunState.h"

namespace velmora {

/// The few calls this library makes into analytics, ads and reminders, routed through hooks so that tests
/// can watch them. The first scene controller of a run points the unset ones at the real services; until then
/// an unset hook does nothing (no ad is ever ready). A new run starts with all unset.
class DataServices {
public:
    /// Points every unset hook at the analytics, ad and reminder wrappers.
    static void InstallDefaults();

    using AssertHook = std::function<void(bool condition, const std::string& context, const std::string& message)>;
    using ScheduleHook =
        std::function<void(const std::string& title, const std::string& text, int days, int iconBadgeNumber)>;

private:
    struct RunValues {
        AssertHook analyticsAssert;
        std::function<void(int amount, const std::string& identifier)> analyticsSourceCharges;
        std::function<bool()> isRewardedVideoReady;
        std::function<void()> requestRewardedVideo;
        std::function<void()> ensureNotificationService;
        std::function<void()> cancelNotifications;
        ScheduleHook scheduleNotification;
    };
    static RunValues& hooks() { return engine::RunState::Part<RunValues>(); }

public:
    /// Analytics `assert`: reports an error event when the condition is false.
    static inline AssertHook& analyticsAssert = hooks().analyticsAssert;
    /// Analytics `sourceCharges`.
    static inline std::function<void(int amount, const std::string& identifier)>& analyticsSourceCharges =
        hooks().analyticsSourceCharges;

    static inline std::function<bool()>& isRewardedVideoReady = hooks().isRewardedVideoReady;
    static inline std::function<void()>& requestRewardedVideo = hooks().requestRewardedVideo;

    /// Makes and registers the reminder service when the registry has none.
    static inline std::function<void()>& ensureNotificationService = hooks().ensureNotificationService;
    static inline std::function<void()>& cancelNotifications = hooks().cancelNotifications;
    static inline ScheduleHook& scheduleNotification = hooks().scheduleNotification;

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
};

}  // namespace velmora
