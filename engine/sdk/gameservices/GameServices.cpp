/*
 * Simulates a game service locally: sign-in, achievement progress and best scores live in one
 * static state, backed by a JSON file, and a script decides which calls succeed. A public call
 * packs its work into a closure and hands it to post(), which queues it for the main thread or,
 * for reports, may hold it back. When the closure runs it changes the state, saves it and only
 * then calls the caller's callback, so the callback sees the new state. The first access through
 * state() loads the script and the file.
 */
#include "engine/sdk/gameservices/GameServices.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/platform/InstallSettings.h"

namespace engine::sdk {
namespace {

constexpr const char* kStateFile = "gameservices.json";

struct State {
    bool loaded = false;
    GameServicesScript script;
    bool signedIn = false;
    std::map<std::string, double> progress;
    std::map<std::string, std::int64_t> best;
    std::vector<GameServices::Sent> sent;
    // Report answers waiting for ReleaseHeld(), oldest first.
    std::vector<std::function<void()>> held;
};

// Gives the state without loading it, which lets Reset() replace it without reading the settings
// or the file first.
State& raw() {
    static State s;
    return s;
}

State& state() {
    auto& s = raw();
    if (s.loaded) return s;
    // Set before the reading starts, so a file that cannot be read is tried once and not on every
    // access.
    s.loaded = true;
    s.script = GameServicesScript::FromSettings();
    s.signedIn = s.script.signedInAtStart;
    try {
        if (const auto text = FileSystem::ReadAllText(FileSystem::DataPath(kStateFile))) {
            const auto j = Json::ParseUnordered(*text);
            // Either source is enough: a script that starts signed in wins over a saved false.
            s.signedIn = s.signedIn || j.value("signedIn", false);
            const auto achievements = j.value("achievements", nlohmann::json::object());
            for (const auto& [id, value] : achievements.items())
                if (value.is_number()) s.progress[id] = value.get<double>();
            const auto scores = j.value("scores", nlohmann::json::object());
            for (const auto& [id, value] : scores.items())
                if (value.is_number_integer()) s.best[id] = value.get<std::int64_t>();
        }
    } catch (const std::exception& e) {
        // Whatever was read before the exception stays; the rest keeps its defaults. Single
        // entries of the wrong type are skipped above without getting here.
        Log::Warning(std::string("GameServices: state file ignored: ") + e.what());
    }
    return s;
}

}  // namespace

// Each setting falls back to the field's own default, so a missing key changes nothing.
GameServicesScript GameServicesScript::FromSettings() {
    GameServicesScript s;
    s.available = InstallSettings::GetBool("gameservices.available", s.available);
    s.signedInAtStart = InstallSettings::GetBool("gameservices.signedInAtStart", s.signedInAtStart);
    s.signInGranted = InstallSettings::GetBool("gameservices.signInGranted", s.signInGranted);
    s.achievementsLoadFails = InstallSettings::GetBool("gameservices.achievementsLoadFails", s.achievementsLoadFails);
    s.reportsFail = InstallSettings::GetBool("gameservices.reportsFail", s.reportsFail);
    s.holdReports = InstallSettings::GetBool("gameservices.holdReports", s.holdReports);
    s.viewError = InstallSettings::Get("gameservices.viewError", s.viewError);
    s.signOutFails = InstallSettings::GetBool("gameservices.signOutFails", s.signOutFails);
    return s;
}

bool GameServices::isAvailable() { return state().script.available; }
bool GameServices::isAuthenticated() { return state().signedIn; }

// The outcome is fixed when the call is made, but signedIn changes only when the answer runs, so
// isAuthenticated() does not change on return.
void GameServices::Authenticate(Done done) {
    auto& s = state();
    const bool granted = s.script.available && s.script.signInGranted;
    const std::string error = s.script.available ? s.script.signInError : "Game services are not available";
    post([granted, error, done = std::move(done)] {
        if (granted) {
            state().signedIn = true;
            save();
        }
        if (done) done(granted, granted ? std::string() : error);
    }, false);
}

void GameServices::SignOut(Done done) {
    const bool ok = !state().script.signOutFails;
    const std::string error = state().script.signOutError;
    post([ok, error, done = std::move(done)] {
        if (ok) {
            state().signedIn = false;
            save();
        }
        if (done) done(ok, ok ? std::string() : error);
    }, false);
}

// Here the script and the sign-in are read when the answer runs, so a sign-in queued earlier
// already counts. Failure passes nullopt, which differs from the empty list of a player without
// progress.
void GameServices::LoadAchievements(AchievementsLoaded done) {
    post([done = std::move(done)] {
        auto& s = state();
        if (!done) return;
        if (s.script.achievementsLoadFails || !s.signedIn) {
            done(std::nullopt, s.signedIn ? s.script.achievementsLoadError : "The local user is not signed in");
            return;
        }
        std::vector<Progress> list;
        for (const auto& [id, percent] : s.progress) list.push_back({id, percent});
        done(list, std::string());
    }, false);
}

void GameServices::ReportAchievementProgress(const std::string& globalId, double percent, Done done) {
    auto& s = state();
    // Logged at the call, before the outcome is known, so sent() also contains reports that fail
    // or are still held.
    s.sent.push_back({"achievement", globalId, percent});
    post([globalId, percent, done = std::move(done)] {
        auto& st = state();
        const bool ok = st.signedIn && !st.script.reportsFail;
        if (ok) {
            // The services keep the highest progress and never pass 100 percent.
            double& kept = st.progress[globalId];
            // With 40 kept, a report of 130 stores 100, and a later 60 leaves it at 100. A new id
            // starts from 0, so a negative percent stores 0.
            kept = std::max(kept, std::min(percent, 100.0));
            save();
        }
        if (done) done(ok, ok ? std::string() : st.script.reportError);
    }, true);
}

void GameServices::ReportScore(const std::string& globalId, std::int64_t score, Done done) {
    auto& s = state();
    // The log has one number type for both kinds, and a double is exact only up to 2^53; the best
    // score below keeps the full integer.
    s.sent.push_back({"score", globalId, static_cast<double>(score)});
    post([globalId, score, done = std::move(done)] {
        auto& st = state();
        const bool ok = st.signedIn && !st.script.reportsFail;
        if (ok) {
            auto it = st.best.find(globalId);
            // The test for a missing entry lets a first score of zero or less be stored; after
            // that only a higher one replaces it.
            if (it == st.best.end() || score > it->second) st.best[globalId] = score;
            save();
        }
        if (done) done(ok, ok ? std::string() : st.script.reportError);
    }, true);
}

void GameServices::ShowAchievementsUI(ViewClosed closed) {
    Log::Info("GameServices: the achievements view would open here");
    // Copied now, so a script changed before the answer runs does not affect this view.
    const std::string error = state().script.viewError;
    post([error, closed = std::move(closed)] {
        if (closed) closed(error);
    }, false);
}

void GameServices::ShowLeaderboardUI(const std::string& globalId, LeaderboardTimeScope scope, ViewClosed closed) {
    const char* scopeName = scope == LeaderboardTimeScope::AllTime ? "all time" : scope == LeaderboardTimeScope::Week ? "week" : "today";
    Log::Info("GameServices: the leaderboard view '" + globalId + "' (" + scopeName + ") would open here");
    const std::string error = state().script.viewError;
    post([error, closed = std::move(closed)] {
        if (closed) closed(error);
    }, false);
}

GameServicesScript& GameServices::script() { return state().script; }

// Changes memory only; the file follows with the next save().
void GameServices::SetSignedIn(bool signedIn) { state().signedIn = signedIn; }

// Takes the list out before posting, so the loop walks a vector that no new report can join.
// holdReports stays as it is, so later reports are still held while it is set.
void GameServices::ReleaseHeld() {
    auto held = std::move(state().held);
    state().held.clear();
    for (auto& answer : held) MainThreadQueue::Post(std::move(answer));
}

int GameServices::heldCount() { return static_cast<int>(state().held.size()); }

const std::vector<GameServices::Sent>& GameServices::sent() { return state().sent; }

// Held answers are dropped without their callbacks running. Since loaded becomes false again, the
// next access rereads the settings and the state file, which is not deleted here.
void GameServices::Reset() { raw() = State{}; }

// Only reports pass holdable as true; sign-in, loading and views are queued even while reports are
// held.
void GameServices::post(std::function<void()> answer, bool holdable) {
    auto& s = state();
    if (holdable && s.script.holdReports) {
        s.held.push_back(std::move(answer));
        return;
    }
    MainThreadQueue::Post(std::move(answer));
}

// Rewrites the whole file each time. A failed write is only logged, so the change stays in memory
// and the caller still gets a success.
void GameServices::save() {
    const auto& s = state();
    nlohmann::json j;
    j["signedIn"] = s.signedIn;
    j["achievements"] = s.progress;
    j["scores"] = s.best;
    try {
        FileSystem::WriteAllText(FileSystem::DataPath(kStateFile), j.dump(2));
    } catch (const std::exception& e) {
        Log::Warning(std::string("GameServices: state not saved: ") + e.what());
    }
}

}  // namespace engine::sdk
