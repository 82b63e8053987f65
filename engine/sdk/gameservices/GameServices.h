#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/gameservices/GameServicesScript.h"

namespace engine::sdk {

enum class LeaderboardTimeScope { Today, Week, AllTime };

/// The game-services stand-in: sign-in, achievement progress, leaderboard scores and their system views.
/// Sign-in state, progress and best scores live in "gameservices.json" in the data folder; the views are only
/// logged. Answers arrive later on the main thread (MainThreadQueue). Main thread.
class GameServices {
public:
    using Done = std::function<void(bool success, const std::string& error)>;
    struct Progress {
        std::string globalId;
        double percentCompleted = 0;
    };
    using AchievementsLoaded = std::function<void(const std::optional<std::vector<Progress>>& list, const std::string& error)>;
    using ViewClosed = std::function<void(const std::string& error)>;

    /// One report as it was handed to the stand-in.
    struct Sent {
        std::string kind;  // "achievement" or "score"
        std::string globalId;
        double value = 0;
    };

    static bool isAvailable();
    static bool isAuthenticated();

    static void Authenticate(Done done);
    static void SignOut(Done done);
    static void LoadAchievements(AchievementsLoaded done);
    static void ReportAchievementProgress(const std::string& globalId, double percent, Done done);
    static void ReportScore(const std::string& globalId, std::int64_t score, Done done);
    static void ShowAchievementsUI(ViewClosed closed);
    static void ShowLeaderboardUI(const std::string& globalId, LeaderboardTimeScope scope, ViewClosed closed);

    // Stand-in controls.
    static GameServicesScript& script();
    /// Signs the local user in or out at once, as if it had happened before the game started.
    static void SetSignedIn(bool signedIn);
    /// Delivers held report answers, in order.
    static void ReleaseHeld();
    static int heldCount();
    static const std::vector<Sent>& sent();
    /// Tests only: forgets the state and the sent reports and reads the script and the state file again.
    static void Reset();

private:
    static void post(std::function<void()> answer, bool holdable);
    static void save();
};

}  // namespace engine::sdk
