#pragma once
#include <string>

namespace engine::sdk {

/// What the social-network stand-in answers. Read from install settings "social.<field>" at start; tests set
/// it directly.
struct SocialScript {
    enum class Login { Granted, Cancelled, Failed };

    bool initFails = false;
    /// A session is open from the start, as if the player had logged in on an earlier run.
    bool loggedInAtStart = false;
    /// "social.login": "granted", "cancelled" or "failed".
    Login login = Login::Granted;
    std::string loginError = "The login failed";
    /// The profile query fails with this text (empty: it answers).
    std::string profileError;
    /// The friends query fails with this text (empty: it answers).
    std::string friendsError;
    /// The friends reply carries no "data".
    bool friendsWithoutData = false;
    /// Every picture query fails with this text (empty: pictures answer, or have no picture).
    std::string pictureError;
    /// The profile and friends file, a plain name inside the data folder.
    std::string dataFile = "social.json";

    static SocialScript FromSettings();
};

}  // namespace engine::sdk
