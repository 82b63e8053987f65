/*
 * Sends graph queries for the player, the friends and their pictures, and stores the replies in
 * FBDataManager, whose user, userTexture, friendList and friendImageTable are the state shared
 * here. Replies arrive through callbacks: each handler checks the error text first, and a failed
 * query is logged and leaves the stored data as it was. The friends reply is cached, then a
 * picture request goes out for friends whose picture is not in the table yet. The player's picture
 * comes either from the address in the profile or from a direct picture query.
 */
#include "services/social/FBGraph.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/sdk/social/SocialNetwork.h"
#include "services/social/FBDataManager.h"
#include "services/social/GraphUtil.h"

namespace velmora {

using engine::sdk::GraphResult;
using engine::sdk::SocialNetwork;

void FBGraph::GetPlayerInfo() { SocialNetwork::API(kPlayerInfoQuery, &FBGraph::PlayerInfoCallback); }

void FBGraph::PlayerInfoCallback(const GraphResult& result) {
    if (!result.error.empty()) {
        engine::Log::Error(result.error);
        return;
    }
    FBDataManager::instance().user = std::make_shared<SocialUserData>(result.result);
    const std::string url = GraphUtil::DeserializePictureURL(result.result);
    // The user is already stored, so a profile without a picture address stays usable and only the
    // download is skipped.
    if (url.empty()) return;
    GraphUtil::LoadImgFromURL(url, [](std::shared_ptr<engine::Texture2D> picture) {
        auto& manager = FBDataManager::instance();
        manager.userTexture = std::move(picture);
        manager.updateSocialUIState();
    });
}

void FBGraph::GetFriends() { SocialNetwork::API(kFriendsQuery, &FBGraph::FriendsCallback); }

void FBGraph::FriendsCallback(const GraphResult& result) {
    if (!result.error.empty()) {
        engine::Log::Error(result.error);
        return;
    }
    const auto data = result.result.find("data");
    // find returns end() when the reply is not an object, so an odd reply only skips the caching;
    // updateFriendsState still runs.
    if (data != result.result.end() && data->is_array()) {
        const std::vector<nlohmann::json> list(data->begin(), data->end());
        CacheFriends(list);
        for (const auto& record : list) {
            const std::string id = SocialUserData(record).id();
            if (FBDataManager::friendImageTable.contains(id)) continue;
            // The id is copied into the callback because the picture can arrive after this loop
            // has ended; try_emplace keeps a picture that got there first.
            LoadFriendImgFromID(id, [id](std::shared_ptr<engine::Texture2D> picture) {
                if (picture) FBDataManager::friendImageTable.try_emplace(id, std::move(picture));
                FBDataManager::instance().updateSocialUIState();
            });
        }
    }
    FBDataManager::instance().updateFriendsState();
}

void FBGraph::LoadFriendImgFromID(const std::string& userID, PictureCallback callback) {
    SocialNetwork::API(GraphUtil::GetPictureQuery(userID, 128, 128),
                       [userID, callback = std::move(callback)](const GraphResult& result) {
                           if (!result.error.empty()) {
                               engine::Log::Error(result.error + ": for friend " + userID);
                               return;
                           }
                           if (!result.texture) {
                               engine::Log::Error("LoadFriendImg: No Texture returned");
                               return;
                           }
                           if (callback) callback(result.texture);
                       });
}

void FBGraph::CacheFriends(const std::vector<nlohmann::json>& friends) {
    auto& cached = FBDataManager::friendList;
    if (cached && !cached->empty()) {
        // With 3 friends cached and 2 new ones the list becomes 5, the old ones first.
        cached->insert(cached->end(), friends.begin(), friends.end());
    } else {
        cached = friends;
    }
}

void FBGraph::GetPlayerPicture() {
    SocialNetwork::API(GraphUtil::GetPictureQuery("me", 128, 128), [](const GraphResult& result) {
        if (!result.error.empty()) {
            engine::Log::Error(result.error);
            return;
        }
        if (!result.texture) {
            engine::Log::Error("PlayerPictureCallback: No Texture returned");
            return;
        }
        FBDataManager::instance().userTexture = result.texture;
    });
}

void FBGraph::GetInvitableFriends() {
    SocialNetwork::API(kInvitableFriendsQuery, [](const GraphResult& result) {
        if (!result.error.empty()) {
            engine::Log::Error(result.error);
            return;
        }
        const auto data = result.result.find("data");
        // Invitable friends go into the same list as the friends, but no picture is requested for
        // them here.
        if (data != result.result.end() && data->is_array())
            CacheFriends(std::vector<nlohmann::json>(data->begin(), data->end()));
    });
}

}  // namespace velmora
