#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace velmora {

/// The game's wrapper over game services: permission-gated sign-in, stepped achievements, two leaderboards
/// that only ever receive a better score, and the system views. Main thread.
class SocialDecorator {
public:
    /// The process's one wrapper, made on first access.
    static SocialDecorator& instance();

    /// A separate wrapper (tests; the game uses instance()).
    SocialDecorator();

    bool isAuthenticated() const;
    bool isAvailable() const;

    void authenticate(std::function<void(bool)> callback, bool resetLoginPermission);
    /// Whether a sign-in of this process has succeeded, so the stored bests and the achievement progress are
    /// loaded. A sign-in remembered by the services from an earlier session counts only after authenticate().
    bool hasSignedInThisRun() const { return _signedInThisRun; }
    void signOut();
    void showAchievements();
    void showLeaderboard(const std::string& id);

    void reportAchievement(const std::string& id);
    void reportScore(const std::string& id, std::int64_t score);
    /// The medal-table score (gold × 4 + silver × 3 + copper × 2 + collectables).
    void reportTopScore(std::int64_t score);
    /// Finishing position 1..6 of a quick race; any other position reports nothing.
    void reportQuickRaceScore(int position);

    /// Points for quick-race positions 1 to 6.
    static constexpr std::array<int, 6> quickRaceScale = {9, 6, 4, 3, 2, 1};

    std::int64_t scoreTop() const { return _scoreTop; }
    std::int64_t scoreQuickRace() const { return _scoreQuickRace; }
    /// Percent completed per achievement, as last confirmed by the services.
    const std::map<std::string, double>& achievementProgress() const { return _achievementProgressTable; }

private:
    void loadAchievements();
    /// The best scores kept in the preferences, unless this process has its own already.
    void loadStoredBests();
    /// Reports, and on success raises `best` (stored under `key`) to the score: a failed report is not a best.
    void reportBest(const char* leaderboard, std::int64_t score, std::int64_t SocialDecorator::*best, const char* key);
    void reportScore(const std::string& id, std::int64_t score, std::function<void()> onSuccess);

    std::int64_t _scoreTop = 0;
    std::int64_t _scoreQuickRace = 0;
    int _loginPermissionGranted = 1;
    bool _signedInThisRun = false;
    std::map<std::string, double> _achievementProgressTable;
    // Answers of the services check it, so a wrapper gone before they arrive is left alone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace velmora
