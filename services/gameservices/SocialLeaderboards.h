#pragma once

namespace velmora {

/// The game's leaderboard identifiers, global identifiers of the game-services plugin.
struct SocialLeaderboards {
    static constexpr const char* leaderboard_medal_table = "leaderboard_medal_table";
    static constexpr const char* leaderboard_quick_race_standings = "leaderboard_quick_race_standings";
};

}  // namespace velmora
