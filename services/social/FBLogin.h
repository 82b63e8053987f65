#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/RunState.h"

namespace velmora {

/// Start, login and logout of the social network. Every login attempt, granted or not, ends in initCallback,
/// which reads the player's profile and friends while a user is logged in. Main thread.
class FBLogin {
public:
    using Action = std::function<void()>;

    static const std::vector<std::string> readPermissions;
    static const std::vector<std::string> publishPermissions;

    /// Starts the SDK; while its own screens cover the game the time scale is 0.
    static void init(Action onInitComplete);
    static void initCallback();
    static void PromptForLogin(Action callback);
    static void PromptForPublish(Action callback);
    /// The cached profile, friends and standings stay.
    static void logOut();
    static bool isLoggedIn();
    static bool isInitialized();
    static bool HavePublishActions();

private:
    static void onHideUnity(bool isGameShown);
    struct RunValues {
        Action onInitComplete;
    };
    static inline Action& _onInitComplete = engine::RunState::Part<RunValues>().onInitComplete;
};

}  // namespace velmora
