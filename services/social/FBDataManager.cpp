/*
 * Refreshes the friends' standings in two requests and answers lookups from what is cached.
 * updateFriendsState authenticates the player, AuthenticateCallback then asks for the scores, and
 * getScoreRequestCallback stores the reply and tells listeners. Graph records (friendList) and
 * standings are separate caches, so a friend can be in one and missing from the other. The score
 * request takes its ids from friendList, so that list has to be filled before a refresh.
 */
#include "services/social/FBDataManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/sdk/social/SocialNetwork.h"
#include "framework/services/ServiceManager.h"
#include "services/backend/BackendService.h"

namespace velmora {
FBDataManager& FBDataManager::instance() {
    auto& m = run().manager;
    if (!m) m.reset(new FBDataManager());
    return *m;
}

std::string FBDataManager::userId() const {
    const auto token = engine::sdk::SocialNetwork::currentAccessToken();
    return token ? token->userId : std::string();
}

std::shared_ptr<SocialUserData> FBDataManager::getUserByIdentifier(const std::string& id) const {
    if (!friendList) return nullptr;
    for (const auto& record : *friendList) {
        // The result wraps a copy of the record, so changing it does not reach friendList.
        auto friendData = std::make_shared<SocialUserData>(record);
        if (friendData->id() == id) return friendData;
    }
    return nullptr;
}

std::optional<ProgressData> FBDataManager::getUserDataByIdentifier(const std::string& id) const {
    if (!friends()) return std::nullopt;
    for (const auto& p : *friends())
        if (p.id == id) return p;
    return std::nullopt;
}

std::optional<ProgressData> FBDataManager::getUserDataByProgress(int track) const {
    if (!friends()) return std::nullopt;
    for (const auto& p : *friends())
        if (p.track == track) return p;
    return std::nullopt;
}

std::vector<std::string> FBDataManager::GetFriends() const {
    std::vector<std::string> ids;
    // With no list yet the score request still goes out, with an empty list of friends.
    if (!friendList) return ids;
    for (const auto& record : *friendList) ids.push_back(SocialUserData(record).id());
    return ids;
}

void FBDataManager::updateFriendsState() {
    auto* backend = ServiceManager::GetService<BackendService>();
    if (backend == nullptr) {
        engine::Log::Warning("updateFriendsState: no backend client is registered");
        return;
    }
    // Replies may outlive a reset manager in tests, so they find the current one.
    backend->Authenticate<BaseResponse>(userId(), [](std::shared_ptr<BaseResponse> response) {
        FBDataManager::instance().AuthenticateCallback(std::move(response));
    });
}

void FBDataManager::AuthenticateCallback(std::shared_ptr<BaseResponse> response) {
    if (!response) return;
    // Any other status ends the refresh here: the old standings stay and no event is raised.
    if (response->status != BaseResponse::Status::ADDED && response->status != BaseResponse::Status::FETCHED) return;
    auto* backend = ServiceManager::GetService<BackendService>();
    if (backend == nullptr) return;
    backend->GetScore<ProgressCollection>(userId(), GetFriends(), [](std::shared_ptr<ProgressCollection> r) {
        FBDataManager::instance().getScoreRequestCallback(std::move(r));
    });
}

void FBDataManager::getScoreRequestCallback(std::shared_ptr<ProgressCollection> response) {
    if (!response) return;
    // Stored before the event so that listeners read the new standings. The null check above
    // matters because friends() dereferences this pointer unchecked.
    _userProgressCollection = std::move(response);
    friendsProgressUpdated.Invoke();
}

}  // namespace velmora
