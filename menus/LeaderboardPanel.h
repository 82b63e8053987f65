#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "menus/CompetitorItemRenderer.h"
#include "services/backend/ProgressData.h"

namespace velmora {

/// The friends' leaderboard page of the career list: the player and his friends ranked by campaign medals,
/// three on a podium and the rest as numbered rows; a connect page while not logged in.
class LeaderboardPanel : public engine::Component {
    ENGINE_COMPONENT(LeaderboardPanel)
public:
    static constexpr int kFirstRowPosition = 4;

    LeaderboardPanel();
    LeaderboardPanel(const LeaderboardPanel&) = default;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// Clears the ranking and rebuilds it from the friends' standings and the player's own.
    void updateSocialState();
    void connectButtonClick();

    /// The player's own standing from the local save.
    static ProgressData playerProgress();

    /// The picture of an empty podium place.
    std::shared_ptr<engine::Texture2D> defaultAvatar;

    const std::vector<engine::Ref<CompetitorItemRenderer>>& winnerItemRenderers() const { return _winnerItemRenderers; }

private:
    void onFriendsProgressUpdated();
    /// Fills an entry with the user's picture and first name, when the user is known.
    void fill(CompetitorItemRenderer& item, const ProgressData& entry) const;

    engine::Ref<engine::Transform> _connectPanelTransform;
    engine::Ref<engine::Transform> _competitorPanelTransform;
    engine::Ref<engine::Transform> _winnerPanelTransform;
    std::vector<engine::Ref<CompetitorItemRenderer>> _winnerItemRenderers;
    engine::Ref<engine::Transform> _competitorContentTransform;
    engine::Ref<engine::GameObject> _itemRenderer;
    engine::Ref<engine::GameObject> _inviteItemRenderer;
    bool _subscribed = false;
};

}  // namespace velmora
