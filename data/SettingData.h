#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/JsonMapper.h"

namespace velmora {

/// The player's settings, wallet, tutorial flags and statistics; stored as JSON under the preferences key
/// "data" with the field names as keys, in this order.
class SettingData {
public:
    enum class ControlType { Touch = 0, SteeringWheel = 1, Joystick = 2 };
    enum class PrivacyPolicyType { Undefined = 0, Common = 1, GDPR = 2 };
    enum class TutorialSlide {
        VehicleUnlock = 0,
        InputPractise = 1,
        NitroPractise = 2,
        CrashPractise = 3,
        RepairPractise = 4,
        BoosterPractise = 5,
        VehicleUpgrade = 6
    };
    static const char* ControlTypeName(ControlType type);
    static const char* TutorialSlideName(TutorialSlide slide);

    SettingData();

    std::string locale = "_en-en";
    ControlType control = ControlType::Touch;
    PrivacyPolicyType privacyPolicy = PrivacyPolicyType::Undefined;
    bool gameRated = false;
    bool fxEnabled = true;
    bool soundEnabled = true;
    bool musicEnabled = true;
    bool reminderPermission = false;
    std::string _gameRatedReminder;
    float _miles = 0.0f;
    int _coins = 75;
    int _beads = 25;
    bool testIAP = false;
    int charge = 10;
    /// Coins won outside the garage, not yet in the wallet.
    int winning = 0;
    int coinsOverall = 0;
    int beadsOverall = 0;
    int gameSessionOverall = 0;
    int gameSessionCount = 0;
    bool tutorialVehicleUnlock = false;
    bool tutorialVehicleUpgrade = false;
    bool tutorialRaceFinish = false;

    /// UTC seconds; text that does not read back counts as now.
    std::int64_t gameRatedReminder() const;
    void setGameRatedReminder(std::int64_t utcSeconds);
    float miles() const { return _miles; }
    void setMiles(float value) { _miles = value; }
    int coins() const { return _coins; }
    /// The statistic adds the new balance, not the change.
    void setCoins(int value);
    int beads() const { return _beads; }
    void setBeads(int value);

    std::string ToString() const;

    static void Fields(engine::JsonMapper<SettingData>& m);
};

}  // namespace velmora
