/*
 * Holds the behaviour behind the settings record: names for its enums, the reminder time kept as
 * text, setters that also feed the lifetime statistics, and the JSON mapping. SettingManager owns
 * the live object and stores it, while Player changes the wallet through the setters.
 */
#include "data/SettingData.h"

#include "engine/platform/Clock.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Json.h"

namespace velmora {

namespace {
constexpr std::int64_t kTwoDays = 2 * 86400;
}

// A fresh record has its reminder 172800 s in the past; SettingManager moves it to the present
// when the application version changes.
SettingData::SettingData()
    : _gameRatedReminder(engine::DateTimeText::Format(engine::Clock::NowUtcSeconds() - kTwoDays)) {}

const char* SettingData::ControlTypeName(ControlType type) {
    switch (type) {
        case ControlType::Touch: return "Touch";
        case ControlType::SteeringWheel: return "SteeringWheel";
        case ControlType::Joystick: return "Joystick";
    }
    // Reached only by a number outside the enum, for instance one cast from stored data. Leaving
    // out a default label lets compilers warn about an enumerator without a case.
    return "Touch";
}

const char* SettingData::TutorialSlideName(TutorialSlide slide) {
    switch (slide) {
        case TutorialSlide::VehicleUnlock: return "VehicleUnlock";
        case TutorialSlide::InputPractise: return "InputPractise";
        case TutorialSlide::NitroPractise: return "NitroPractise";
        case TutorialSlide::CrashPractise: return "CrashPractise";
        case TutorialSlide::RepairPractise: return "RepairPractise";
        case TutorialSlide::BoosterPractise: return "BoosterPractise";
        case TutorialSlide::VehicleUpgrade: return "VehicleUpgrade";
    }
    return "VehicleUnlock";
}

std::int64_t SettingData::gameRatedReminder() const {
    // The text is parsed on each call and never repaired here, so unreadable text gives a result
    // that moves along with the clock.
    return engine::DateTimeText::Parse(_gameRatedReminder).value_or(engine::Clock::NowUtcSeconds());
}

void SettingData::setGameRatedReminder(std::int64_t utcSeconds) {
    _gameRatedReminder = engine::DateTimeText::Format(utcSeconds);
}

// Spending counts as well: going from 100 to 60 adds 60 to coinsOverall. A balance of 0 adds
// nothing. Negative values are not stopped here; Player::AdjMoney does that beforehand.
void SettingData::setCoins(int value) {
    _coins = value;
    if (value > 0) coinsOverall += value;
}

void SettingData::setBeads(int value) {
    _beads = value;
    if (value > 0) beadsOverall += value;
}

std::string SettingData::ToString() const { return engine::Json::ToJson(*this); }

// Maps the underscored members directly and not through the setters, so reading the store does not
// raise coinsOverall or beadsOverall.
void SettingData::Fields(engine::JsonMapper<SettingData>& m) {
    m.field("locale", &SettingData::locale)
        .field("control", &SettingData::control)
        .field("privacyPolicy", &SettingData::privacyPolicy)
        .field("gameRated", &SettingData::gameRated)
        .field("fxEnabled", &SettingData::fxEnabled)
        .field("soundEnabled", &SettingData::soundEnabled)
        .field("musicEnabled", &SettingData::musicEnabled)
        .field("reminderPermission", &SettingData::reminderPermission)
        .field("_gameRatedReminder", &SettingData::_gameRatedReminder)
        .field("_miles", &SettingData::_miles)
        .field("_coins", &SettingData::_coins)
        .field("_beads", &SettingData::_beads)
        .field("testIAP", &SettingData::testIAP)
        .field("charge", &SettingData::charge)
        .field("winning", &SettingData::winning)
        .field("coinsOverall", &SettingData::coinsOverall)
        .field("beadsOverall", &SettingData::beadsOverall)
        .field("gameSessionOverall", &SettingData::gameSessionOverall)
        .field("gameSessionCount", &SettingData::gameSessionCount)
        .field("tutorialVehicleUnlock", &SettingData::tutorialVehicleUnlock)
        .field("tutorialVehicleUpgrade", &SettingData::tutorialVehicleUpgrade)
        .field("tutorialRaceFinish", &SettingData::tutorialRaceFinish);
}

}  // namespace velmora
