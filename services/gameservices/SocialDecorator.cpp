/*
 * Passes sign-in, achievement steps and scores to the game services and keeps a local record of
 * what they confirmed. Sign-in loads the stored bests, then requests the achievement progress that
 * later step reports build on. The two best-score reports share reportBest(), which compares with
 * the local best, sends, and raises and stores that best only after a success. Answers arrive
 * through callbacks, and those that touch the wrapper's state first check that it still exists.
 */
#include "services/gameservices/SocialDecorator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Formatter.h"
#include "engine/platform/Preferences.h"
#include "engine/sdk/gameservices/GameServices.h"
#include "engine/sdk/gameservices/GameServicesSettings.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/gameservices/SocialLeaderboards.h"

namespace velmora {
namespace {

using engine::sdk::GameServices;

constexpr const char* kScoreTopKey = "social.scoreTop";
constexpr const char* kScoreQuickRaceKey = "social.scoreQuickRace";
constexpr const char* kLoginGrantedKey = "social.loginGranted";

/// The preferences hold 32-bit integers.
int storable(std::int64_t score) {
    // Clamped because a plain cast could turn a large score into a negative one: 3,000,000,000 is
    // stored as 2,147,483,647. The best held in memory keeps its full value.
    return static_cast<int>(std::clamp<std::int64_t>(score, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

SocialDecorator& SocialDecorator::instance() {
    static SocialDecorator _instance;
    return _instance;
}

SocialDecorator::SocialDecorator() = default;

bool SocialDecorator::isAuthenticated() const { return GameServices::isAuthenticated(); }
bool SocialDecorator::isAvailable() const { return GameServices::isAvailable(); }

void SocialDecorator::loadStoredBests() {
    // Zero stands for "no best yet", so a best already raised in this process is not overwritten
    // by the stored one. That makes repeated calls harmless.
    if (_scoreTop == 0 && engine::Preferences::HasKey(kScoreTopKey))
        _scoreTop = engine::Preferences::GetInt(kScoreTopKey);
    if (_scoreQuickRace == 0 && engine::Preferences::HasKey(kScoreQuickRaceKey))
        _scoreQuickRace = engine::Preferences::GetInt(kScoreQuickRaceKey);
}

void SocialDecorator::authenticate(std::function<void(bool)> callback, bool resetLoginPermission) {
    loadStoredBests();
    // With nothing stored the member keeps its initial 1, so a first sign-in passes the check
    // below. A refused call ends with the warning and does not run the callback.
    if (engine::Preferences::HasKey(kLoginGrantedKey))
        _loginPermissionGranted = engine::Preferences::GetInt(kLoginGrantedKey);
    if (_loginPermissionGranted <= 0 && !resetLoginPermission) {
        engine::Log::Warning("Login permissions don't granted.");
        return;
    }
    // Captured weakly on purpose: a shared copy inside the pending callback would keep the token
    // alive, and the check for a destroyed wrapper could never succeed. The check has to come
    // before any use of members, since `this` is a plain pointer.
    std::weak_ptr<int> alive = _alive;
    GameServices::Authenticate([this, alive, callback = std::move(callback)](bool success, const std::string& error) {
        if (alive.expired()) return;
        if (success) {
            _loginPermissionGranted = 1;
            _signedInThisRun = true;
            engine::Preferences::SetInt(kLoginGrantedKey, _loginPermissionGranted);
            // This only starts the load. The progress table is filled when that answer arrives,
            // which may be after the caller's callback has run.
            loadAchievements();
        } else {
            engine::Log::Error("Sign-In Failed with error " + error);
        }
        if (callback) callback(success);
    });
}

void SocialDecorator::loadAchievements() {
    std::weak_ptr<int> alive = _alive;
    GameServices::LoadAchievements([this, alive](const auto& list, const std::string& error) {
        if (alive.expired()) return;
        if (!list) {
            engine::Log::Error("Couldn't load achievement list with error = " + error);
            return;
        }
        // Entries are overwritten one by one and the table is not cleared, so an achievement the
        // list leaves out keeps the value it had.
        for (const auto& a : *list) _achievementProgressTable[a.globalId] = a.percentCompleted;
    });
}

void SocialDecorator::signOut() {
    if (!isAuthenticated()) return;
    GameServices::SignOut([](bool success, const std::string& error) {
        if (success) {
            engine::Log::Info("Local user is signed out successfully!");
        } else {
            engine::Log::Error("Request to signout local user failed:c" + error);
        }
    });
}

void SocialDecorator::showAchievements() {
    if (!isAuthenticated()) return;
    GameServices::ShowAchievementsUI([](const std::string& error) {
        if (!error.empty()) engine::Log::Error(engine::Formatter::Format("Error= {0}.", error));
    });
}

void SocialDecorator::showLeaderboard(const std::string& id) {
    if (!isAuthenticated()) return;
    GameServices::ShowLeaderboardUI(id, engine::sdk::LeaderboardTimeScope::AllTime, [](const std::string& error) {
        engine::Log::Error("Leaderboard view dismissed: " + error);
    });
}

void SocialDecorator::reportAchievement(const std::string& id) {
    if (!isAuthenticated()) return;
    const auto* settings = engine::sdk::GameServicesSettings::Current().FindAchievement(id);
    // A step count below one would divide by zero; it is as good as no settings.
    if (settings == nullptr || settings->steps < 1) {
        AnalyticsDecorator::instance().error("Cannot report progress of achievement '" + id + "'.");
        return;
    }
    // An achievement without an entry counts as 0 percent, so its first report is step one. One
    // already at 100 sends nothing more.
    const auto it = _achievementProgressTable.find(id);
    const double completed = it == _achievementProgressTable.end() ? 0.0 : it->second;
    if (it != _achievementProgressTable.end() && completed >= 100.0) return;
    // Counted in whole steps: adding 100/n n times falls just short of 100 for some n and the next report
    // would pass it.
    const int steps = settings->steps;
    // Rounding recovers the whole step from the stored percentage. With 3 steps, 33.33 gives
    // 0.9999, rounded to 1, and the next report is 66.67; that gives 2, and the last step is sent
    // as exactly 100, which the early return above recognises.
    const int done = static_cast<int>(std::lround(completed * steps / 100.0));
    const double next = done + 1 >= steps ? 100.0 : (done + 1) * 100.0 / steps;
    std::weak_ptr<int> alive = _alive;
    GameServices::ReportAchievementProgress(id, next, [this, alive, id, next](bool success, const std::string& error) {
        if (alive.expired()) return;
        if (success) {
            // Written only on success, so after a failed report the next call works out the same
            // step again instead of skipping it.
            _achievementProgressTable[id] = next;
        } else {
            engine::Log::Error("Request to report progress of achievement with GID= " + id + " failed: " + error);
        }
    });
}

void SocialDecorator::reportScore(const std::string& id, std::int64_t score) { reportScore(id, score, nullptr); }

// Makes no sign-in check and no comparison with a best; reportBest() does both before calling. A
// failure is logged even when the wrapper is gone, because that path uses only captured values.
void SocialDecorator::reportScore(const std::string& id, std::int64_t score, std::function<void()> onSuccess) {
    std::weak_ptr<int> alive = _alive;
    GameServices::ReportScore(id, score, [alive, id, onSuccess = std::move(onSuccess)](bool success, const std::string& error) {
        if (success) {
            if (onSuccess && !alive.expired()) onSuccess();
            return;
        }
        engine::Log::Error("Request to report score to leaderboard with GID= " + id + " failed, Error= " + error + ".");
    });
}

// The member pointer selects which best is compared and raised, so one routine serves both
// leaderboards. `best` and `key` must belong together, or one board's score would be stored as the
// other's.
void SocialDecorator::reportBest(const char* leaderboard, std::int64_t score, std::int64_t SocialDecorator::*best,
                                 const char* key) {
    if (!isAuthenticated()) return;
    // A sign-in kept from an earlier session may not have passed through authenticate() yet.
    loadStoredBests();
    // An equal score is not sent either, and with no best yet a score of 0 stays local.
    if (score <= this->*best) return;
    reportScore(leaderboard, score, [this, score, best, key] {
        // Compared again because another report may have been confirmed in the meantime. From a
        // best of 10, scores 20 and 30 can both be under way; if 30 is confirmed first, the late
        // answer for 20 must not lower it.
        if (score <= this->*best) return;
        this->*best = score;
        engine::Preferences::SetInt(key, storable(score));
    });
}

void SocialDecorator::reportTopScore(std::int64_t score) {
    reportBest(SocialLeaderboards::leaderboard_medal_table, score, &SocialDecorator::_scoreTop, kScoreTopKey);
}

void SocialDecorator::reportQuickRaceScore(int position) {
    // Keeps the index below inside the table: position 1 reads entry 0 for 9 points, position 6
    // reads entry 5 for 1 point.
    if (position < 1 || position > static_cast<int>(quickRaceScale.size())) return;
    const int points = quickRaceScale[position - 1];
    // Points are reported, not the position, since reportBest() takes a larger number as better:
    // after a third place (4), a second (6) is sent and a fifth (2) is not.
    reportBest(SocialLeaderboards::leaderboard_quick_race_standings, points, &SocialDecorator::_scoreQuickRace,
               kScoreQuickRaceKey);
}

}  // namespace velmora
