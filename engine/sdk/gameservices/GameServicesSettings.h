#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

/// The game-services plugin's configuration: each global identifier with its store identifiers, and each
/// achievement's number of steps.
class GameServicesSettings {
public:
    struct Achievement {
        std::string globalId;
        std::string androidId;
        std::string iosId;
        int steps = 1;
    };
    struct Leaderboard {
        std::string globalId;
        std::string androidId;
        std::string iosId;
    };

    std::vector<Achievement> achievements;
    std::vector<Leaderboard> leaderboards;

    const Achievement* FindAchievement(const std::string& globalId) const;
    const Leaderboard* FindLeaderboard(const std::string& globalId) const;

    /// Reads {"achievements":[{"id","android","ios","steps"}],"leaderboards":[{"id","android","ios"}]};
    /// nullopt (and a logged error) when the file is missing or malformed.
    static std::optional<GameServicesSettings> LoadFile(const std::string& path);

    /// The settings in use: set by SetCurrent, else loaded once from the install setting "gameservices.settings"
    /// or content/data/gameservices.json; empty when neither loads.
    static const GameServicesSettings& Current();
    static void SetCurrent(std::optional<GameServicesSettings> settings);
};

}  // namespace engine::sdk
