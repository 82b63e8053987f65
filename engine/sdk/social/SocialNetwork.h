#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/social/SocialScript.h"
#include "engine/sdk/social/SocialTypes.h"

namespace engine::sdk {

/// The social-network stand-in: initialisation, login with permissions, logout, graph queries and app events.
/// The profile and the friends come from "social.json" in the data folder ({"user": {...}, "friends": [...]}),
/// a friend's picture from "social-pictures/<id>.png"; whether a session is open is kept in
/// "social-session.json" (never the token). Answers arrive later on the main thread (MainThreadQueue).
class SocialNetwork {
public:
    using InitDone = std::function<void()>;
    /// true when the game is shown again, false while the network's own screens cover it.
    using VisibilityChanged = std::function<void(bool shown)>;
    using LoginDone = std::function<void(const LoginResult&)>;
    using GraphDone = std::function<void(const GraphResult&)>;

    static void Init(InitDone done, VisibilityChanged visibility);
    static bool isInitialized();
    static bool isLoggedIn();
    /// The login dialog hides the game (visibility false), then shows it again before the answer.
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done);
    static void LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginDone done);
    static void LogOut();
    /// The open session; nullopt when nobody is logged in.
    static std::optional<AccessToken> currentAccessToken();
    static void ActivateApp();
    static void LogAppEvent(const std::string& name, const nlohmann::json& parameters);
    /// A GET of the graph interface: "/me?…", "/me/friends?…", "/me/invitable_friends?…", "/<id>/picture?…".
    static void API(const std::string& query, GraphDone done);

    // Stand-in controls.
    static SocialScript& script();
    /// Opens or closes a session at once, as if it had happened before the game started.
    static void SetLoggedIn(bool loggedIn);
    static int activationCount();
    /// Every graph query as it was sent, in order.
    static const std::vector<std::string>& queries();
    static const std::vector<std::string>& appEvents();
    /// Tests only: forgets the state and reads the script and the session file again.
    static void Reset();

private:
    static void logIn(const std::vector<std::string>& permissions, LoginDone done);
    static void answerLogin(const std::vector<std::string>& permissions, const LoginDone& done);
};

}  // namespace engine::sdk
