#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Texture2D;
}
namespace engine::sdk {
struct GraphResult;
}

namespace velmora {

/// The graph queries for the player, the friends and their pictures, and their reply handlers.
class FBGraph {
public:
    using PictureCallback = std::function<void(std::shared_ptr<engine::Texture2D>)>;

    static constexpr const char* kPlayerInfoQuery = "/me?fields=id,first_name,last_name,picture.width(120).height(120)";
    static constexpr const char* kFriendsQuery = "/me/friends?fields=id,first_name,picture.width(128).height(128)&limit=100";
    static constexpr const char* kInvitableFriendsQuery =
        "/me/invitable_friends?fields=id,first_name,picture.width(128).height(128)&limit=100";

    /// The profile becomes FBDataManager's user; its picture is downloaded into userTexture.
    static void GetPlayerInfo();
    /// The friends are cached, their missing pictures fetched, then the standings refreshed.
    static void GetFriends();
    static void GetPlayerPicture();
    static void GetInvitableFriends();
    /// The callback gets the picture only when the reply holds one.
    static void LoadFriendImgFromID(const std::string& userID, PictureCallback callback);
    /// Appends to the cached friends when there are some already (a second login lists each friend twice).
    static void CacheFriends(const std::vector<nlohmann::json>& friends);

    static void PlayerInfoCallback(const engine::sdk::GraphResult& result);
    static void FriendsCallback(const engine::sdk::GraphResult& result);
};

}  // namespace velmora
