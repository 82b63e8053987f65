#pragma once
#include <string>
#include <string_view>

namespace velmora {

/// The game's analytics vocabulary: one operation per kind of game event. Every event is dropped until
/// initialize(), and dropped events are not replayed.
class AnalyticsDecorator {
public:
    /// The process's one instance, made on first use.
    static AnalyticsDecorator& instance();

    /// A separate, uninitialised vocabulary (tests; the game uses instance()).
    AnalyticsDecorator() = default;

    void initialize();
    bool isInitialized() const { return _isInitialized; }

    // Progression: the season's name and the track's scene name.
    void startRace(const std::string& season, const std::string& track);
    void completeRace(const std::string& season, const std::string& track);
    void failRace(const std::string& season, const std::string& track);

    // Design events.
    void facebookLogin();
    void facebookLogout();
    /// The name of the `SettingData::ControlType` value ("Touch", "SteeringWheel", "Joystick").
    void playControls(std::string_view control);
    void playLanguage(const std::string& locale);
    void playVehicle(const std::string& vehicle);
    /// The numbers are taken for the callers' sake; only the vehicle is sent.
    void unlockVehicle(const std::string& vehicle, int currentTrack, int coinsOverall, int beadsOverall);
    void upgradeVehicle(const std::string& vehicle, const std::string& parameter, int coinsOverall, int beadsOverall);
    /// The name of the `SettingData::TutorialSlide` value.
    void proceedTutorial(std::string_view slide, bool isComplete);
    void rateUsOpen();
    void rateUsDontAskAgainClick();
    void rateUsRemindMeLaterClick();
    void rateUsReviewClick();
    void achievementsButtonClick();
    void leaderboardsButtonClick();
    void gameModeSelect(const std::string& mode);
    void bankCoinsOpen();
    void bankCoinsClick(const std::string& identifier);
    void topBarCoinsClick();
    void navigationCoinsClick();
    void insufficientCoinsOpen();
    void bankBeadsOpen();
    void bankBeadsClick(const std::string& identifier);
    void topBarBeadsClick();
    void insufficientBeadsOpen();
    void settingsOpen();
    void shareRace();
    void shareVehicle();
    void proceedResult(const std::string& slide);
    void adsCharge();
    void adsBankFreeCoinsClick();
    void adsResultFreeCoinsClick();
    void adsResultMultiplierClick();
    void adsResultMultiplierAvailable();
    void adsInterstitial();
    void adsNative();

    // Resource events, item type "Consumable".
    void sinkBeads(int amount, const std::string& identifier);
    void sourceBeads(int amount, const std::string& identifier);
    void sinkCoins(int amount, const std::string& identifier);
    void sourceCoins(int amount, const std::string& identifier);
    void sourceCharges(int amount, const std::string& identifier);
    void sinkCharges(int amount, const std::string& identifier);

    // Error events. `assert` itself is a macro of <cassert>.
    void assert_(bool condition, const std::string& context, const std::string& message);
    void warning(const std::string& message);
    void error(const std::string& message);

private:
    void design(const std::string& eventId);
    void resource(bool sink, const char* currency, int amount, const std::string& identifier);

    bool _isInitialized = false;
};

}  // namespace velmora
