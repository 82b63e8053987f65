/*
 * Owns the one live SettingData together with the daily bonus and battery charge times, and moves
 * them to and from the preferences. init() must run once before anything is stored: it either
 * restores an earlier session or sets up a first one. After that the game edits data() in memory
 * and flush() writes everything out. The charge and bonus functions work from stored UTC times, so
 * time passed while the application was closed counts too.
 */
#include "data/SettingManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "data/CurrentBundleVersion.h"
#include "data/DataServices.h"
#include "data/GlobalSettings.h"
#include "data/JSONSaver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Json.h"
#include "engine/platform/Preferences.h"

namespace velmora {

namespace {
constexpr const char* kVersionKey = "version";
constexpr const char* kBundleKey = "bundle";
constexpr const char* kDataKey = "data";
// Receives the text of settings that could not be read.
constexpr const char* kDamagedDataKey = "data.bad";
constexpr const char* kDailyBonusIndexKey = "dailyBonus.index";
constexpr const char* kDailyBonusCollectedKey = "dailyBonus.collectedDataTime";
constexpr const char* kChargeDateTimeKey = "chargeDateTime";

// The local static is created on first use, and the pointer lets ResetForTests drop the manager so
// that the next instance() builds a new one.
std::unique_ptr<SettingManager>& holder() {
    static std::unique_ptr<SettingManager> manager;
    return manager;
}
}  // namespace

// English is absent from the table because it is the fallback of the lookups. Both times start at
// now, so a new player waits a full interval for the first charge and bonus.
SettingManager::SettingManager()
    : _languageDictionary{{Language::Chinese, "_zh-cn"}, {Language::French, "_fr-fr"},  {Language::German, "_de-de"},
                          {Language::Japanese, "ja-jp"}, {Language::Russian, "_ru-ru"}, {Language::Ukrainian, "_uk"}},
      _chargeDateTime(engine::Clock::NowUtcSeconds()),
      _dailyBonus{FreeGiftData(86400, 50, 20)},
      _dailyBonusCollectedDateTime(engine::Clock::NowUtcSeconds()) {}

SettingManager& SettingManager::instance() {
    auto& m = holder();
    if (!m) m.reset(new SettingManager());
    return *m;
}

// The reference points into the manager and is dead after ResetForTests.
SettingData& SettingManager::data() { return instance()._data; }

void SettingManager::ResetForTests() { holder().reset(); }

void SettingManager::init() {
    if (isInitialized) return;
    // flush() writes the version key, so its presence means that an earlier session was stored.
    if (hasKey(kVersionKey)) {
        restore();
        // Either a new version or a new bundle code reopens the rating question. The new values
        // are not written here but at the next flush().
        if (getString(kVersionKey, "") != engine::Application::version() ||
            getInt(kBundleKey, 0) != CurrentBundleVersion::bundleVersionCode) {
            engine::Log::Warning("New version is here");
            _data.gameRated = false;
            _data.setGameRatedReminder(engine::Clock::NowUtcSeconds());
        }
        _data.gameSessionCount = 0;
    } else {
        _data.locale = getLocale(engine::Application::systemLanguage());
        // A store that was damaged and moved aside is not a new installation: the progress save stays.
        if (engine::Preferences::isNewStore()) {
            if (JSONSaver::FileExist(GlobalSettings::File_save())) JSONSaver::Delete(GlobalSettings::File_save());
        } else {
            engine::Log::Warning("Settings store was reset; the progress save is kept.");
        }
        // Must come before flush(), which does nothing until it is set; otherwise the first
        // session would leave no version key.
        isInitialized = true;
        flush();
    }
    isInitialized = true;
}

void SettingManager::restore() {
    if (hasKey(kDataKey)) {
        const std::string text = getString(kDataKey, "");
        engine::Log::Info("data Json: " + text);
        try {
            // Read into a separate object, so text that fails halfway leaves _data untouched.
            SettingData read;
            engine::Json::FromJsonOverwrite(text, read);
            _data = read;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Settings could not be read, defaults kept: ") + e.what());
            // The next flush() overwrites the main key, so the damaged text is set aside first.
            setString(kDamagedDataKey, text);
        }
        if (!isKnownLocale(_data.locale)) {
            engine::Log::Warning("Unknown locale '" + _data.locale + "' in the settings.");
            _data.locale = getLocale(engine::Application::systemLanguage());
        }
        engine::Log::Info("_data: " + _data.ToString());
    }
    // The index is used unchecked by the bonus functions, so a stored value outside the table is
    // pulled back into it.
    _dailyBonusIndex = std::clamp(getInt(kDailyBonusIndexKey, 0), 0, static_cast<int>(_dailyBonus.size()) - 1);
    _dailyBonusCollectedDateTime = readDateTime(kDailyBonusCollectedKey);
    _chargeDateTime = readDateTime(kChargeDateTimeKey);
}

// A missing or unreadable time counts as now, so waiting starts over and nothing is granted for
// it.
std::int64_t SettingManager::readDateTime(const std::string& key) {
    if (!hasKey(key)) return engine::Clock::NowUtcSeconds();
    const std::string text = getString(key, "");
    if (auto t = engine::DateTimeText::Parse(text)) return *t;
    engine::Log::Warning("Unreadable date-time '" + text + "' under '" + key + "'; now is used.");
    return engine::Clock::NowUtcSeconds();
}

void SettingManager::flush() {
    // Pause or destruction may call this before init(); writing then would replace the stored
    // settings with defaults.
    if (!isInitialized) return;
    setString(kVersionKey, engine::Application::version());
    setInt(kBundleKey, CurrentBundleVersion::bundleVersionCode);
    setString(kDataKey, engine::Json::ToJson(_data));
    setInt(kDailyBonusIndexKey, _dailyBonusIndex);
    setString(kDailyBonusCollectedKey, engine::DateTimeText::Format(_dailyBonusCollectedDateTime));
    setString(kChargeDateTimeKey, engine::DateTimeText::Format(_chargeDateTime));
    // Called once after all the keys are set, so they are saved together.
    engine::Preferences::Save();
}

void SettingManager::resetData() { _data = SettingData(); }

std::string SettingManager::getLocale(Language language) const {
    for (const auto& [lang, suffix] : _languageDictionary)
        if (lang == language) return suffix;
    return "_en-en";
}

// The reverse of getLocale for the current setting; a suffix not in the table counts as English.
SettingManager::Language SettingManager::getLanguageLocale() const {
    for (const auto& [lang, suffix] : _languageDictionary)
        if (suffix == _data.locale) return lang;
    return Language::English;
}

bool SettingManager::isKnownLocale(const std::string& suffix) const {
    if (suffix == "_en-en") return true;
    return std::any_of(_languageDictionary.begin(), _languageDictionary.end(),
                       [&](const auto& entry) { return entry.second == suffix; });
}

// Turns elapsed time into battery charges. Until a full interval has passed it only returns the
// seconds left: with an interval of 600 and 200 s gone, that is 400.
int SettingManager::chargeInvalidate() {
    const std::int64_t now = engine::Clock::NowUtcSeconds();
    const std::int64_t s = now - _chargeDateTime;
    // The clock stands before the stored time, as after being set back; charge and stored time are
    // left alone.
    if (s < 0) return -1;
    if (s < chargeInterval) return static_cast<int>(chargeInterval - s);
    const int before = _data.charge;
    const std::int64_t gained = s / chargeInterval;
    // The sum is made and limited in 64 bits, so a very long absence cannot overflow the int.
    _data.charge = static_cast<int>(std::clamp<std::int64_t>(before + gained, 0, kMaxCharge));
    // Reports what was really added after the cap, so a full battery reports nothing.
    if (_data.charge > before) DataServices::SourceCharges(_data.charge - before, "Time");
    _chargeDateTime = now;
    return static_cast<int>(std::max<std::int64_t>(chargeInterval - s, -0x7fffffff));
}

// Marks the bonus as collected and returns its size; crediting it is left to the caller.
int SettingManager::getDailyBonus() {
    _dailyBonusCollectedDateTime = engine::Clock::NowUtcSeconds();
    const FreeGiftData& level = _dailyBonus[static_cast<std::size_t>(_dailyBonusIndex)];
    const int r = engine::Random::Range(-level.dispersion, level.dispersion);
    // Rounds the offset to a multiple of 5. With an amount of 50 and a dispersion of 20, r = 12
    // gives 2.4, then 2, so 60; the results run from 30 to 70.
    return level.amount + 5 * static_cast<int>(std::nearbyint(static_cast<float>(r) / 5.0f));
}

// Seconds until the next bonus, 0 when it is due, or -1 when the clock is behind the last
// collection. With a delay of 86400 and 86000 s gone it returns 400.
int SettingManager::getDailyBonusDelay() const {
    const std::int64_t s = engine::Clock::NowUtcSeconds() - _dailyBonusCollectedDateTime;
    if (s < 0) return -1;
    const int delay = _dailyBonus[static_cast<std::size_t>(_dailyBonusIndex)].delaySec;
    if (s < delay) return static_cast<int>(delay - s);
    return 0;
}

}  // namespace velmora
