#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/RunState.h"
#include "services/backend/BaseResponse.h"
#include "services/backend/ProgressCollection.h"
#include "services/backend/ProgressData.h"
#include "services/social/SocialUserData.h"

namespace engine {
class Texture2D;
}

namespace velmora {

/// The player's and the friends' social data and the friends' campaign standings from the backend, for the
/// whole run (engine::RunState); logout keeps them. Made on first use of instance(). Main thread.
class FBDataManager {
public:
    static FBDataManager& instance();

    /// The player's picture; null until downloaded.
    std::shared_ptr<engine::Texture2D> userTexture;
    /// The player's graph record; null until the profile reply.
    std::shared_ptr<SocialUserData> user;
private:
    struct RunValues {
        std::unique_ptr<FBDataManager> manager;
        std::optional<std::vector<nlohmann::json>> friendList;
        std::vector<nlohmann::json> invitableFriendList;
        std::map<std::string, std::shared_ptr<engine::Texture2D>> friendImageTable;
    };
    static RunValues& run() { return engine::RunState::Part<RunValues>(); }

public:
    /// Friend records as the graph returns them ("id", "first_name", "picture"); absent until the first reply.
    static inline std::optional<std::vector<nlohmann::json>>& friendList = run().friendList;
    static inline std::vector<nlohmann::json>& invitableFriendList = run().invitableFriendList;
    /// Friends' pictures by user id.
    static inline std::map<std::string, std::shared_ptr<engine::Texture2D>>& friendImageTable = run().friendImageTable;

    /// Raised after new standings are stored. The garage listens and refreshes its leaderboard and track
    /// views while it is the scene on show; this library cannot reach the scenes itself.
    engine::Event<> friendsProgressUpdated;

    /// The logged-in user's id; empty when nobody is logged in.
    std::string userId() const;
    /// The last standings; absent when the reply had no "friends".
    const std::optional<std::vector<ProgressData>>& friends() const { return _userProgressCollection->friends; }

    std::shared_ptr<SocialUserData> getUserByIdentifier(const std::string& id) const;
    std::optional<ProgressData> getUserDataByIdentifier(const std::string& id) const;
    /// The first friend whose progress track is this position (1-based, campaign order).
    std::optional<ProgressData> getUserDataByProgress(int track) const;
    /// Each friend record's id, in list order (empty text for a record without one).
    std::vector<std::string> GetFriends() const;

    /// Authenticates the player on the backend, then fetches the friends' standings.
    void updateFriendsState();
    void AuthenticateCallback(std::shared_ptr<BaseResponse> response);
    void getScoreRequestCallback(std::shared_ptr<ProgressCollection> response);
    /// Runs after each downloaded picture; nothing listens yet.
    void updateSocialUIState() {}

private:
    FBDataManager() = default;
    std::shared_ptr<ProgressCollection> _userProgressCollection = std::make_shared<ProgressCollection>();
};

}  // namespace velmora
