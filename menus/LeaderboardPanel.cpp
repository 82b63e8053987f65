/*
 * Builds the friends' ranking out of the downloaded standings and the local save. Awake looks up
 * the pages, the podium places and the two template rows, then subscribes to new standings. Each
 * OnEnable, and each update that arrives while the page is active, picks the connect page or the
 * ranking and calls updateSocialState, which empties the old ranking before it fills a new one.
 * The entries are copied and sorted there, the first ones go to the podium and the others become
 * clones of the template row.
 */
#include "menus/LeaderboardPanel.h"

#include <algorithm>

#include "data/CompaingControl.h"
#include "data/GameSaver.h"
#include "data/Save.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/social/FBDataManager.h"
#include "services/social/FBLogin.h"

namespace velmora {

namespace {
void show(engine::Transform* t, bool value) {
    // A page missing from the content is skipped, so callers need no check of their own.
    if (t != nullptr) t->gameObject()->SetActive(value);
}
}  // namespace

LeaderboardPanel::LeaderboardPanel() {
    RegisterMethod<LeaderboardPanel>("connectButtonClick", &LeaderboardPanel::connectButtonClick);
    RegisterMethod<LeaderboardPanel>("updateSocialState", &LeaderboardPanel::updateSocialState);
}

void LeaderboardPanel::Awake() {
    _connectPanelTransform = engine::ChildLookup::Find(*this, "ConnectPanel");
    _competitorPanelTransform = engine::ChildLookup::Find(*this, "CompetitorPanel");
    _winnerPanelTransform = engine::ChildLookup::Find(*this, "WinnerPanel");
    // Emptied first, so that a second Awake does not list the podium places twice.
    _winnerItemRenderers.clear();
    if (engine::Transform* podium = _winnerPanelTransform.get())
        for (CompetitorItemRenderer* place : podium->GetComponentsInChildren<CompetitorItemRenderer>(true))
            _winnerItemRenderers.emplace_back(place);
    _competitorContentTransform = engine::ChildLookup::Find(*this, "CompetitorPanel/Viewport/Content");
    if (_competitorContentTransform) {
        if (engine::Transform* row = engine::ChildLookup::Find(*this, "CompetitorPanel/Viewport/Content/ItemRenderer")) {
            _itemRenderer = row->gameObject();
            // The row serves only as a pattern for cloning; updateSocialState switches its clones
            // on one by one.
            row->gameObject()->SetActive(false);
        }
        if (engine::Transform* invite = engine::ChildLookup::Find(*this, "CompetitorPanel/Viewport/Content/InviteItemRenderer")) {
            _inviteItemRenderer = invite->gameObject();
            invite->gameObject()->SetActive(false);
        }
    }
    // The garage is the only scene with this page, so new standings reach it here while it is shown.
    FBDataManager::instance().friendsProgressUpdated.Add(this, &LeaderboardPanel::onFriendsProgressUpdated);
    _subscribed = true;
}

void LeaderboardPanel::OnDestroy() {
    // The flag is set at the end of Awake, so a panel destroyed before that removes nothing.
    if (_subscribed) FBDataManager::instance().friendsProgressUpdated.Remove(this, &LeaderboardPanel::onFriendsProgressUpdated);
}

void LeaderboardPanel::onFriendsProgressUpdated() {
    // Standings that arrive while the page is hidden can be ignored, since OnEnable rebuilds the
    // ranking anyway.
    if (isActiveAndEnabled()) OnEnable();
}

void LeaderboardPanel::OnEnable() {
    const bool loggedIn = FBLogin::isLoggedIn();
    show(_connectPanelTransform.get(), !loggedIn);
    show(_competitorPanelTransform.get(), loggedIn);
    // The podium is the ranking's top: it shows with the ranking, never over the connect page.
    show(_winnerPanelTransform.get(), loggedIn);
    updateSocialState();
}

ProgressData LeaderboardPanel::playerProgress() {
    // The id is set before the save is read. Without a save, or when its campaign position leads
    // to no track, the player still enters the ranking with just the id filled in.
    ProgressData own;
    own.id = FBDataManager::instance().userId();
    auto save = GameSaver::GameSave();
    if (!save) return own;
    const auto& campaign = CompaingControl::Instance();
    std::shared_ptr<Track> progress;
    // A saved campaign, cup and track position outside the loaded campaign data ends as an entry
    // without progress, not as an error that stops the page.
    try {
        progress = campaign.GetTrackByNum(save->progressCompaing, save->progressCup, save->progressTrack);
    } catch (const std::out_of_range&) {
        return own;
    }
    if (!progress) return own;
    int number = 0;
    // The track number comes back through the second argument, as the medal counts do below.
    campaign.GetTrackByName(progress->scene_name, number);
    own.track = number;
    int gold = 0, silver = 0, copper = 0, collection = 0;
    campaign.GetWinCups(progress->name, gold, silver, copper, collection);
    own.gold = gold;
    own.silver = silver;
    own.copper = copper;
    own.collectable = collection;
    return own;
}

void LeaderboardPanel::fill(CompetitorItemRenderer& item, const ProgressData& entry) const {
    FBDataManager& social = FBDataManager::instance();
    // The player is not looked up among the friends: his picture and name come from the social
    // manager itself.
    if (entry.id == social.userId()) {
        if (!social.user) return;
        item.setAvatar(social.userTexture);
        item.setUserName(social.user->firstName());
        return;
    }
    auto user = social.getUserByIdentifier(entry.id);
    // An unknown user changes nothing: a podium place keeps the default picture and empty name it
    // was just given, a new row keeps what the template holds.
    if (!user) return;
    item.setAvatar(user->texture());
    item.setUserName(user->firstName());
}

void LeaderboardPanel::updateSocialState() {
    // Reset even when nobody is logged in, so no earlier name or picture remains on the podium.
    for (const auto& place : _winnerItemRenderers) {
        if (CompetitorItemRenderer* item = place.get()) {
            item->setAvatar(defaultAvatar);
            item->setUserName("");
        }
    }
    engine::Transform* list = _competitorContentTransform.get();
    if (list != nullptr) {
        // The invite row is kept as well as the template: the list ends with it on every showing.
        for (engine::Transform* child : list->childrenSnapshot()) {
            engine::GameObject* go = child->gameObject();
            if (go == _itemRenderer.get() || go == _inviteItemRenderer.get()) continue;
            engine::Object::Destroy(go);
        }
    }

    FBDataManager& social = FBDataManager::instance();
    // Past this point a login and a friends list are certain; without them the ranking stays
    // empty.
    if (!FBLogin::isLoggedIn() || !social.friends()) return;

    // A copy, because adding the player and sorting must not alter the manager's own list.
    std::vector<ProgressData> entries = *social.friends();
    entries.push_back(playerProgress());
    // Most cups first. The sort is stable and the player was added last, so he comes after friends
    // with equal cups: friends with 5 and 3 and a player with 5 give friend, player, friend.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ProgressData& a, const ProgressData& b) { return a.cups() > b.cups(); });

    for (std::size_t i = 0; i < _winnerItemRenderers.size() && i < entries.size(); ++i)
        if (CompetitorItemRenderer* item = _winnerItemRenderers[i].get()) fill(*item, entries[i]);

    if (list != nullptr && _itemRenderer.get() != nullptr) {
        // Starts at index 3, the fourth place. Five entries put indices 0 to 2 on a three-place
        // podium and make rows numbered 4 and 5; three entries or fewer make no row.
        for (std::size_t i = kFirstRowPosition - 1; i < entries.size(); ++i) {
            engine::GameObject* row = engine::Object::Instantiate(_itemRenderer.get(), list, false);
            row->SetActive(true);
            if (auto* item = row->GetComponent<CompetitorItemRenderer>()) {
                fill(*item, entries[i]);
                item->setIndex(static_cast<int>(i) + 1);
            }
        }
    }
    // Moved after the loop, because the new rows join the same parent.
    if (engine::GameObject* invite = _inviteItemRenderer.get()) invite->transform()->SetAsLastSibling();
}

void LeaderboardPanel::connectButtonClick() {
    FBLogin::PromptForLogin(nullptr);
    // No login result is looked at here, so the event stands for the click, not for a completed
    // login.
    AnalyticsDecorator::instance().facebookLogin();
    SoundPlayer::instance()->play("ButtonClick");
}

ENGINE_REGISTER_COMPONENT(LeaderboardPanel) {
    type.field("defaultAvatar", &LeaderboardPanel::defaultAvatar)
        .child("ConnectPanel")
        .child("CompetitorPanel")
        .child("WinnerPanel")
        .child("CompetitorPanel/Viewport/Content")
        .child("CompetitorPanel/Viewport/Content/ItemRenderer")
        .child("CompetitorPanel/Viewport/Content/InviteItemRenderer");
}

}  // namespace velmora
