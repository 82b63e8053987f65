/*
 * Plays a social network locally: it keeps one session in memory, answers logins from a script and
 * answers graph queries from files in the data folder. Functions reach the shared state through
 * state(), which reads the script and the stored session flag on first use. Init, logins and API
 * deliver their answers through the main-thread queue, so a login succeeds only once Init's answer
 * has run. Login and logout write the session flag back to disk for the next start.
 */
#include "engine/sdk/social/SocialNetwork.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/render/Texture2D.h"

namespace engine::sdk {
namespace {

constexpr const char* kSessionFile = "social-session.json";
constexpr const char* kPictureFolder = "social-pictures/";

struct State {
    bool loaded = false;
    SocialScript script;
    bool initialized = false;
    bool loggedIn = false;
    std::vector<std::string> permissions;
    // Lives only in memory: the stand-in's session secret, as a real SDK would keep it in the key store.
    std::string token;
    int activations = 0;
    std::vector<std::string> queries;
    std::vector<std::string> appEvents;
    SocialNetwork::VisibilityChanged visibility;
};

// Gives the state without loading it. Reset() needs this, since going through state() could
// trigger a load just before the state is discarded.
State& raw() {
    static State s;
    return s;
}

std::string newToken() {
    std::random_device device;
    static const char* digits = "0123456789abcdef";
    std::string t;
    // Each remainder is an index from 0 to 15, so the token is 32 hexadecimal digits; a draw of 29
    // gives index 13, the digit 'd'.
    for (int i = 0; i < 32; ++i) t += digits[device() % 16];
    return t;
}

// Replaces the permissions instead of adding to them and draws a new token each time. It does not
// write the session file; a caller that wants the session to outlast the run must call
// saveSession().
void openSession(State& s, std::vector<std::string> permissions) {
    s.loggedIn = true;
    s.permissions = std::move(permissions);
    s.token = newToken();
}

State& state() {
    auto& s = raw();
    if (s.loaded) return s;
    // Set before the reads, so a nested state() call while loading would return at once instead of
    // loading again.
    s.loaded = true;
    s.script = SocialScript::FromSettings();
    bool stored = false;
    try {
        // A missing file leaves the flag false. Malformed JSON, or a "loggedIn" that is not a
        // boolean, throws and is treated the same way after a warning.
        if (const auto text = FileSystem::ReadAllText(FileSystem::DataPath(kSessionFile)))
            stored = Json::ParseUnordered(*text).value("loggedIn", false);
    } catch (const std::exception& e) {
        Log::Warning(std::string("SocialNetwork: session file ignored: ") + e.what());
    }
    // Only the flag survives a restart, so a restored session starts with these two permissions
    // and a new token, whatever had been granted before.
    if (s.script.loggedInAtStart || stored) openSession(s, {"public_profile", "user_friends"});
    return s;
}

void saveSession() {
    nlohmann::json j;
    j["loggedIn"] = state().loggedIn;
    try {
        FileSystem::WriteAllText(FileSystem::DataPath(kSessionFile), j.dump());
    } catch (const std::exception& e) {
        Log::Warning(std::string("SocialNetwork: session not saved: ") + e.what());
    }
}

/// The profile and friends file; an empty object when it is missing or unreadable.
nlohmann::json readData() {
    const std::string& name = state().script.dataFile;
    try {
        // The throw lands in the catch below, so a name with a slash ends as a warning and an
        // empty object.
        if (name.find('/') != std::string::npos) throw std::invalid_argument("the data file must be a plain name");
        if (const auto text = FileSystem::ReadAllText(FileSystem::DataPath(name))) {
            auto j = Json::ParseUnordered(*text);
            if (j.is_object()) return j;
        }
    } catch (const std::exception& e) {
        Log::Warning(std::string("SocialNetwork: data file ignored: ") + e.what());
    }
    return nlohmann::json::object();
}

// The file is read again on each call, so edits show up without a restart. The built-in player
// stands in when "user" is absent or not an object.
nlohmann::json userRecord() {
    auto data = readData();
    if (data.contains("user") && data["user"].is_object()) return data["user"];
    return {{"id", "10001"}, {"first_name", "Local"}, {"last_name", "Player"}};
}

/// Ids name files, so only plain ones are looked up.
bool isPlainId(const std::string& id) {
    // Dots and slashes are refused, so an id like "../save" cannot lead out of the picture folder.
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    });
}

GraphResult answer(const std::string& query) {
    auto& s = state();
    GraphResult r;
    const std::string path = query.substr(0, query.find('?'));
    if (path == "/me") {
        // The order matters: a missing session is reported before the scripted error, and the
        // profile is read only when neither applies.
        if (!s.loggedIn) r.error = "An active access token must be used to query information about the current user.";
        else if (!s.script.profileError.empty()) r.error = s.script.profileError;
        else r.result = userRecord();
        return r;
    }
    if (path == "/me/friends" || path == "/me/invitable_friends") {
        if (!s.loggedIn) {
            r.error = "An active access token must be used to query information about the current user.";
        } else if (!s.script.friendsError.empty()) {
            r.error = s.script.friendsError;
        } else if (!s.script.friendsWithoutData) {
            auto data = readData();
            // Invitable friends are an empty array whatever the file holds; only "/me/friends"
            // takes its list from there.
            auto friends = path == "/me/friends" && data.contains("friends") && data["friends"].is_array()
                               ? data["friends"]
                               : nlohmann::json::array();
            r.result["data"] = friends;
        }
        return r;
    }
    const std::string suffix = "/picture";
    // The length test demands at least one character of id. For "/42/picture", 11 characters long
    // with an 8-character suffix, the id is the 11 - 8 - 1 = 2 characters from index 1: "42".
    if (path.size() > suffix.size() + 1 && path.ends_with(suffix)) {
        const std::string id = path.substr(1, path.size() - suffix.size() - 1);
        if (!s.script.pictureError.empty()) {
            r.error = s.script.pictureError;
        } else if (isPlainId(id)) {
            const std::string file = FileSystem::DataPath(std::string(kPictureFolder) + id + ".png");
            // A friend without a picture file is not an error: both the texture and the error stay
            // empty, as they do for an id that is not plain.
            if (FileSystem::Exists(file)) {
                r.texture = Texture2D::LoadFromFile(file);
                if (!r.texture) r.error = "The picture of " + id + " could not be read";
            }
        }
        return r;
    }
    r.error = "Unknown graph query";
    return r;
}

}  // namespace

void SocialNetwork::Init(InitDone done, VisibilityChanged visibility) {
    auto& s = state();
    s.visibility = std::move(visibility);
    // The outcome is fixed when Init is called; changing the script before the queued answer runs
    // has no effect on it.
    const bool ok = !s.script.initFails;
    MainThreadQueue::Post([ok, done = std::move(done)] {
        // Set before the callback, so the callback already sees the SDK as initialised.
        state().initialized = ok;
        if (done) done();
    });
}

bool SocialNetwork::isInitialized() { return state().initialized; }
// A session restored from disk is not reported until Init has succeeded.
bool SocialNetwork::isLoggedIn() { return state().initialized && state().loggedIn; }

void SocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done) {
    logIn(permissions, std::move(done));
}

void SocialNetwork::LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginDone done) {
    // Starts from the permissions already held, because a granted login replaces the whole list.
    // Holding "user_friends" and asking for "user_friends" and "publish_actions" requests each
    // once. A read login passes its list unmerged.
    auto all = state().loggedIn ? state().permissions : std::vector<std::string>{};
    for (const auto& p : permissions)
        if (std::find(all.begin(), all.end(), p) == all.end()) all.push_back(p);
    logIn(all, std::move(done));
}

void SocialNetwork::logIn(const std::vector<std::string>& permissions, LoginDone done) {
    // The dialog covers the game for at least one frame, until the player answers.
    MainThreadQueue::Post([permissions, done = std::move(done)]() mutable {
        if (auto& v = state().visibility) v(false);
        MainThreadQueue::Post([permissions, done = std::move(done)] { answerLogin(permissions, done); });
    });
}

void SocialNetwork::answerLogin(const std::vector<std::string>& permissions, const LoginDone& done) {
    auto& s = state();
    // Runs before the outcome is examined, so the game is shown again after a refused or cancelled
    // login too. Those outcomes leave an already open session as it was.
    if (s.visibility) s.visibility(true);
    LoginResult result;
    if (!s.initialized) {
        result.error = "The SDK is not initialised";
    } else if (s.script.login == SocialScript::Login::Granted) {
        openSession(s, permissions);
        saveSession();
    } else if (s.script.login == SocialScript::Login::Cancelled) {
        result.cancelled = true;
    } else {
        result.error = s.script.loginError;
    }
    if (done) done(result);
}

void SocialNetwork::LogOut() {
    auto& s = state();
    s.loggedIn = false;
    s.permissions.clear();
    s.token.clear();
    saveSession();
}

std::optional<AccessToken> SocialNetwork::currentAccessToken() {
    auto& s = state();
    if (!s.loggedIn) return std::nullopt;
    return AccessToken{userRecord().value("id", std::string()), s.permissions};
}

void SocialNetwork::ActivateApp() { ++state().activations; }

void SocialNetwork::LogAppEvent(const std::string& name, const nlohmann::json& parameters) {
    state().appEvents.push_back(name + " " + parameters.dump());
}

void SocialNetwork::API(const std::string& query, GraphDone done) {
    // Recorded at the call, so tests see a query before its answer has run.
    state().queries.push_back(query);
    MainThreadQueue::Post([query, done = std::move(done)] {
        // The session and script are examined now, not at the call, so a logout in between makes a
        // pending "/me" fail.
        GraphResult r = answer(query);
        if (done) done(r);
    });
}

SocialScript& SocialNetwork::script() { return state().script; }

void SocialNetwork::SetLoggedIn(bool loggedIn) {
    // Opening changes memory only, while closing goes through LogOut() and also writes the session
    // file.
    if (loggedIn) openSession(state(), {"public_profile", "user_friends"});
    else LogOut();
}

int SocialNetwork::activationCount() { return state().activations; }
const std::vector<std::string>& SocialNetwork::queries() { return state().queries; }
const std::vector<std::string>& SocialNetwork::appEvents() { return state().appEvents; }

// Drops the visibility callback and the recorded calls too. The session file stays on disk, so a
// session saved there opens again at the next access.
void SocialNetwork::Reset() { raw() = State{}; }

}  // namespace engine::sdk
