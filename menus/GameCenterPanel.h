#pragma once
#include "engine/core/Component.h"

namespace velmora {

/// Opens the game services' achievements and the medal leaderboard, signing the player in first when needed.
class GameCenterPanel : public engine::Component {
    ENGINE_COMPONENT(GameCenterPanel)
public:
    static constexpr const char* kLeaderboard = "leaderboard_medal_table";

    GameCenterPanel();
    GameCenterPanel(const GameCenterPanel&) = default;

    void achievementButtonClick();
    void leaderboardButtonClick();
    void onAuthenticationAchievementsComplete(bool success);
    void onAuthenticationLeaderboardComplete(bool success);
};

}  // namespace velmora
