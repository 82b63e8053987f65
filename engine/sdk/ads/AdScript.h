#pragma once
#include <string>

namespace engine::sdk {

/// How the ad stand-in behaves. Read from install settings "ads.<field>"; tests set it directly.
struct AdScript {
    enum class Load { Loaded, Failed, LoadedWithError };
    enum class Rewarded { Rewarded, ClosedEarly, LeftApplication, RewardAfterClose };
    enum class Interstitial { Closed, LeftApplication };

    float loadDelay = 2.0f;  ///< seconds until a load answers
    Load load = Load::Loaded;
    std::string failMessage = "No fill";
    float showSeconds = 5.0f;  ///< the countdown of a shown ad
    Rewarded rewarded = Rewarded::Rewarded;
    float rewardAfterCloseDelay = 0.2f;  ///< for Rewarded::RewardAfterClose
    /// From leaving the application to the ad's close. Short, because a phone runs no game frames while the
    /// player is away, so in game time the close follows at once.
    float returnDelay = 0.1f;
    Interstitial interstitial = Interstitial::Closed;

    /// "ads.load" loaded|failed|loadedWithError, "ads.rewarded" rewarded|closedEarly|leftApplication|
    /// rewardAfterClose, "ads.interstitial" closed|leftApplication, and the numbers by their field names.
    static AdScript FromSettings();
};

}  // namespace engine::sdk
