/*
 * Starts the social SDK, asks for read or publish permissions and answers whether a user is logged
 * in. Both start-up and a read login run initCallback, which requests the profile and the friends
 * through FBGraph when a user is logged in. init must come first, as initCallback stops with an
 * error while the SDK is not initialised.
 */
#include "services/social/FBLogin.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/social/SocialNetwork.h"
#include "services/social/FBGraph.h"

namespace velmora {

using engine::sdk::SocialNetwork;

const std::vector<std::string> FBLogin::readPermissions = {"public_profile", "user_friends"};
const std::vector<std::string> FBLogin::publishPermissions = {"publish_actions"};

void FBLogin::init(Action onInitComplete) {
    _onInitComplete = std::move(onInitComplete);
    SocialNetwork::Init(&FBLogin::initCallback, &FBLogin::onHideUnity);
}

void FBLogin::onHideUnity(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void FBLogin::initCallback() {
    if (!SocialNetwork::isInitialized()) {
        engine::Log::Error("Failed to Initialize the Facebook SDK");
        return;
    }
    SocialNetwork::ActivateApp();
    // A user who is already logged in at start-up is picked up without a prompt.
    if (SocialNetwork::isLoggedIn()) {
        FBGraph::GetPlayerInfo();
        FBGraph::GetFriends();
    }
}

namespace {
engine::sdk::SocialNetwork::LoginDone afterLogin(FBLogin::Action callback, bool readAgain) {
    return [callback = std::move(callback), readAgain](const engine::sdk::LoginResult& result) {
        if (!SocialNetwork::isLoggedIn() && !result.error.empty()) engine::Log::Error(result.error);
        if (readAgain) FBLogin::initCallback();
        // The callback runs after a failed login too, so it has to ask isLoggedIn itself; after a
        // read login the profile and friends requests have been sent by then, but their replies
        // may still be on the way.
        if (callback) callback();
    };
}
}  // namespace

void FBLogin::PromptForLogin(Action callback) {
    SocialNetwork::LogInWithReadPermissions(readPermissions, afterLogin(std::move(callback), true));
}

void FBLogin::PromptForPublish(Action callback) {
    SocialNetwork::LogInWithPublishPermissions(publishPermissions, afterLogin(std::move(callback), false));
}

void FBLogin::logOut() { SocialNetwork::LogOut(); }

bool FBLogin::isLoggedIn() { return SocialNetwork::isLoggedIn(); }

bool FBLogin::isInitialized() { return SocialNetwork::isInitialized(); }

bool FBLogin::HavePublishActions() {
    const auto token = SocialNetwork::currentAccessToken();
    // The token is tested here because the next line dereferences it.
    if (!isLoggedIn() || !token) return false;
    return std::find(token->permissions.begin(), token->permissions.end(), "publish_actions") != token->permissions.end();
}

}  // namespace velmora
