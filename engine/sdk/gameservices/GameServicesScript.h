#pragma once
#include <string>

namespace engine::sdk {

/// What the game-services stand-in answers. Read from install settings "gameservices.<field>" at start;
/// tests set it directly.
struct GameServicesScript {
    bool available = true;
    bool signedInAtStart = false;
    bool signInGranted = true;
    std::string signInError = "The user refused to sign in";
    bool achievementsLoadFails = false;
    std::string achievementsLoadError = "Achievements are unavailable";
    /// Reports (achievement progress and scores) fail with reportError.
    bool reportsFail = false;
    std::string reportError = "The request failed";
    /// Report answers wait until GameServices::ReleaseHeld().
    bool holdReports = false;
    /// The text the system views close with (empty: none).
    std::string viewError;
    bool signOutFails = false;
    std::string signOutError = "Signing out failed";

    static GameServicesScript FromSettings();
};

}  // namespace engine::sdk
