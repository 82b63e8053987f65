#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/FreeGiftData.h"
#include "data/SettingData.h"
#include "engine/platform/Application.h"
#include "framework/utils/SharedObject.h"

namespace velmora {

/// The settings and wallet of the run, with the battery and daily-bonus clocks, kept in the preferences
/// store. Made on first use; one per run (engine::RunState).
class SettingManager : public cobrill::SharedObject {
public:
    using Language = engine::SystemLanguage;
    static constexpr int chargeInterval = 360;
    static constexpr int kMaxCharge = 10;

    static SettingManager& instance();
    static SettingData& data();

    /// Loads the stored settings, or on a first start writes fresh ones; once per process.
    void init();
    void restore();
    /// Writes the six keys and commits the store; nothing before init().
    void flush();
    void resetData();

    std::string getLocale(Language language) const;
    Language getLanguageLocale() const;
    /// Whether the suffix is one of the seven languages' own.
    bool isKnownLocale(const std::string& suffix) const;
    int getAdsReward() const { return 30; }

    /// Adds regenerated charges; seconds to the next one (0 or less right after adding, -1 when the clock
    /// went back).
    int chargeInvalidate();
    /// Records the collection and returns the coins.
    int getDailyBonus();
    /// Seconds until the daily bonus is due; 0 when due; -1 when the clock went back.
    int getDailyBonusDelay() const;

    bool isInitialized = false;

    std::int64_t chargeDateTime() const { return _chargeDateTime; }
    void setChargeDateTime(std::int64_t utc) { _chargeDateTime = utc; }
    std::int64_t dailyBonusCollectedDateTime() const { return _dailyBonusCollectedDateTime; }
    void setDailyBonusCollectedDateTime(std::int64_t utc) { _dailyBonusCollectedDateTime = utc; }
    int dailyBonusIndex() const { return _dailyBonusIndex; }

private:
    SettingManager();
    /// Unreadable text counts as damage and gives now.
    std::int64_t readDateTime(const std::string& key);
    /// Values a player could not have (negative balances, charges above ten, unknown enum values) are clamped,
    /// each with a warning.
    void clampStoredValues();
    /// Copies the store aside and keeps the unreadable text under a free "data.bad" key, then logs the damage.
    void keepDamagedStore(const std::string& unreadText);
    static std::string freeDamagedKey();

    std::vector<std::pair<Language, std::string>> _languageDictionary;
    SettingData _data;
    std::int64_t _chargeDateTime;
    std::vector<FreeGiftData> _dailyBonus;
    int _dailyBonusIndex = 0;
    std::int64_t _dailyBonusCollectedDateTime;
    /// What init() and restore() found they could not read, reported once.
    std::vector<std::string> _damage;
};

}  // namespace velmora
