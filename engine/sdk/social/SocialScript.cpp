/*
 * Builds the social script from install settings, handing each lookup the field's built-in value
 * as its fallback, so the defaults live in the struct alone.
 */
#include "engine/sdk/social/SocialScript.h"

#include "engine/platform/InstallSettings.h"

namespace engine::sdk {

SocialScript SocialScript::FromSettings() {
    SocialScript s;
    s.initFails = InstallSettings::GetBool("social.initFails", s.initFails);
    s.loggedInAtStart = InstallSettings::GetBool("social.loggedInAtStart", s.loggedInAtStart);
    const std::string login = InstallSettings::Get("social.login", "granted");
    // The match is exact and anything else falls through to Granted: "cancelled" gives Cancelled,
    // but "Cancelled" or a misspelt word gives Granted.
    s.login = login == "cancelled" ? Login::Cancelled : login == "failed" ? Login::Failed : Login::Granted;
    s.loginError = InstallSettings::Get("social.loginError", s.loginError);
    s.profileError = InstallSettings::Get("social.profileError", s.profileError);
    s.friendsError = InstallSettings::Get("social.friendsError", s.friendsError);
    s.friendsWithoutData = InstallSettings::GetBool("social.friendsWithoutData", s.friendsWithoutData);
    s.pictureError = InstallSettings::Get("social.pictureError", s.pictureError);
    s.dataFile = InstallSettings::Get("social.data", s.dataFile);
    return s;
}

}  // namespace engine::sdk
