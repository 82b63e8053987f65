/*
 * Holds the one settings object of the run, moves it between memory and the preferences store, and
 * works out charge refills and the daily bonus from stored clock times. init must come first:
 * until it has finished, data() gives the built-in defaults and flush writes nothing. During init,
 * restore reads each row, notes in _damage what it could not read, and has keepDamagedStore
 * preserve the old contents before later writes replace them. Changes to the data stay in memory
 * until the next flush.
 */
#include "data/SettingManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <type_traits>

#include "data/CurrentBundleVersion.h"
#include "data/DataServices.h"
#include "data/GlobalSettings.h"
#include "data/JSONSaver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Json.h"
#include "engine/platform/Preferences.h"

namespace velmora {

namespace {
constexpr const char* kVersionKey = "version";
constexpr const char* kBundleKey = "bundle";
constexpr const char* kDataKey = "data";
// Data text that could not be read whole is kept under this key, or under a numbered variant when
// it is taken.
constexpr const char* kDamagedDataKey = "data.bad";
constexpr const char* kDailyBonusIndexKey = "dailyBonus.index";
constexpr const char* kDailyBonusCollectedKey = "dailyBonus.collectedDataTime";
constexpr const char* kChargeDateTimeKey = "chargeDateTime";
// The kinds of PreferencesStore::StoredValue.
constexpr int kIntKind = 0;
constexpr int kStringKind = 2;

struct Made {
    std::unique_ptr<SettingManager> manager;
};
std::unique_ptr<SettingManager>& holder() { return engine::RunState::Part<Made>().manager; }
}  // namespace

// Both times start at now, so on a new installation the charge interval and the bonus delay are
// counted from the first start.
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

SettingData& SettingManager::data() { return instance()._data; }

void SettingManager::init() {
    // A repeated call must not read the store again, as that would discard changes not yet
    // flushed.
    if (isInitialized) return;
    _damage.clear();
    const bool known = hasKey(kVersionKey);
    // Settings without their version row are a damaged store, not a new installation: read what is there.
    const bool versionLost = !known && hasKey(kDataKey);
    if (known || versionLost) {
        if (versionLost) _damage.emplace_back("the \"version\" row is missing");
        restore();
        // A change in either value counts as a new version. A lost version row reads as empty text
        // and so takes this branch too.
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
            // Progress left over from before must not be joined to the fresh wallet and settings
            // of a new installation.
            if (JSONSaver::FileExist(GlobalSettings::File_save())) JSONSaver::Delete(GlobalSettings::File_save());
        } else {
            engine::Log::Warning("Settings store was reset; the progress save is kept.");
        }
        // flush returns at once while this flag is false, so it has to be set before the call for
        // the first rows to be written.
        isInitialized = true;
        flush();
    }
    // Set last on the restore path: if restore throws, the flag stays false and flush cannot
    // overwrite the stored rows with defaults.
    isInitialized = true;
}

void SettingManager::restore() {
    std::string unreadText;
    const auto stored = engine::Preferences::Inspect(kDataKey);
    if (!stored.exists) {
        if (hasKey(kVersionKey)) _damage.emplace_back("the \"data\" row is missing");
    } else if (stored.kind != kStringKind || stored.isNull) {
        _damage.emplace_back(stored.isNull ? "the \"data\" row is NULL" : "the \"data\" row is not text");
        unreadText = stored.text;
    } else {
        engine::Log::Info("data Json: " + stored.text);
        std::vector<std::string> problems;
        // Parsing fills a separate object, so an exception leaves _data as it was, not half
        // filled. Problems that do not throw are listed, and the fields that could be read are
        // still taken over.
        SettingData read;
        try {
            engine::Json::FromJsonLenient(stored.text, read, problems);
            _data = read;
        } catch (const std::exception& e) {
            problems.emplace_back(e.what());
        }
        if (!problems.empty()) {
            std::string joined;
            for (const auto& p : problems) joined += (joined.empty() ? "" : ", ") + p;
            _damage.push_back("\"data\": " + joined);
            unreadText = stored.text;
        }
        clampStoredValues();
        if (!isKnownLocale(_data.locale)) {
            engine::Log::Warning("Unknown locale '" + _data.locale + "' in the settings.");
            _data.locale = getLocale(engine::Application::systemLanguage());
        }
        engine::Log::Info("_data: " + _data.ToString());
    }
    const auto index = engine::Preferences::Inspect(kDailyBonusIndexKey);
    if (index.exists && index.kind != kIntKind) _damage.emplace_back("\"dailyBonus.index\" is not an integer");
    const int storedIndex = getInt(kDailyBonusIndexKey, 0);
    // Keeps the index valid for the lookups in getDailyBonus and getDailyBonusDelay. The table has
    // one entry, so a stored 3 becomes 0.
    _dailyBonusIndex = std::clamp(storedIndex, 0, static_cast<int>(_dailyBonus.size()) - 1);
    if (_dailyBonusIndex != storedIndex)
        engine::Log::Warning("Setting 'dailyBonus.index' is " + std::to_string(storedIndex) + ", out of range; " +
                             std::to_string(_dailyBonusIndex) + " is used.");
    _dailyBonusCollectedDateTime = readDateTime(kDailyBonusCollectedKey);
    _chargeDateTime = readDateTime(kChargeDateTimeKey);
    // Must follow both readDateTime calls, since they can add to _damage as well.
    if (!_damage.empty()) keepDamagedStore(unreadText);
}

void SettingManager::keepDamagedStore(const std::string& unreadText) {
    // The copy comes first: nothing has replaced a stored value yet.
    const std::string copy = engine::Preferences::KeepCopy();
    if (!unreadText.empty()) {
        // An empty key means that every name is taken; the text is then not stored separately, and
        // the copy of the store is all that can hold it.
        if (const std::string key = freeDamagedKey(); !key.empty()) setString(key, unreadText);
    }
    std::string what;
    for (const auto& d : _damage) what += (what.empty() ? "" : "; ") + d;
    engine::Log::Error("Settings could not be read whole (" + what + "); " +
                       (copy.empty() ? std::string("no copy of the store could be kept")
                                     : "the store was copied to '" + copy + "'") +
                       "; defaults are used for what could not be read.");
    _damage.clear();
}

// Finds a key that is still free, so text kept from earlier damage is not overwritten. With
// "data.bad" and "data.bad.1" in use it returns "data.bad.2"; after "data.bad.999" it gives up and
// returns an empty string.
std::string SettingManager::freeDamagedKey() {
    if (!hasKey(kDamagedDataKey)) return kDamagedDataKey;
    for (int i = 1; i < 1000; ++i) {
        std::string key = std::string(kDamagedDataKey) + "." + std::to_string(i);
        if (!hasKey(key)) return key;
    }
    return {};
}

// Brings hand-edited or damaged numbers back into range, so a stored _coins of -5 becomes 0. It
// writes the fields directly because setCoins would also add the balance to its statistic.
void SettingManager::clampStoredValues() {
    auto clampInt = [](const char* name, int& value, int low, int high) {
        const int kept = std::clamp(value, low, high);
        if (kept == value) return;
        engine::Log::Warning(std::string("Setting '") + name + "' is " + std::to_string(value) + ", out of range; " +
                             std::to_string(kept) + " is used.");
        value = kept;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    clampInt("_coins", _data._coins, 0, kMax);
    clampInt("_beads", _data._beads, 0, kMax);
    clampInt("charge", _data.charge, 0, kMaxCharge);
    clampInt("winning", _data.winning, 0, kMax);
    clampInt("coinsOverall", _data.coinsOverall, 0, kMax);
    clampInt("beadsOverall", _data.beadsOverall, 0, kMax);
    clampInt("gameSessionOverall", _data.gameSessionOverall, 0, kMax);
    clampInt("gameSessionCount", _data.gameSessionCount, 0, kMax);
    // A number from the store can lie outside the enumerators. A control of 7 is above Joystick,
    // 2, and becomes 0, Touch.
    auto clampEnum = [](const char* name, auto& value, int last) {
        const int raw = static_cast<int>(value);
        if (raw >= 0 && raw <= last) return;
        engine::Log::Warning(std::string("Setting '") + name + "' is " + std::to_string(raw) + ", out of range; 0 is used.");
        // decltype gives a reference type here, and 0 cannot be cast to an enum reference, so the
        // reference is removed first.
        value = static_cast<std::remove_reference_t<decltype(value)>>(0);
    };
    clampEnum("control", _data.control, static_cast<int>(SettingData::ControlType::Joystick));
    clampEnum("privacyPolicy", _data.privacyPolicy, static_cast<int>(SettingData::PrivacyPolicyType::GDPR));
    // NaN compares false with everything, so the test for negative values alone would let it
    // through.
    if (!std::isfinite(_data._miles) || _data._miles < 0.0f) {
        engine::Log::Warning("Setting '_miles' is " + std::to_string(_data._miles) + ", out of range; 0 is used.");
        _data._miles = 0.0f;
    }
}

// A missing row counts as now without being damage; text that does not parse counts as now and is
// noted. Either way the wait starts over, and no charge or bonus is granted for an unknown time.
std::int64_t SettingManager::readDateTime(const std::string& key) {
    if (!hasKey(key)) return engine::Clock::NowUtcSeconds();
    const std::string text = getString(key, "");
    if (auto t = engine::DateTimeText::Parse(text)) return *t;
    _damage.push_back("\"" + key + "\" is not a date-time");
    return engine::Clock::NowUtcSeconds();
}

void SettingManager::flush() {
    // Level calls flush on pause and destruction without asking whether init has run; without this
    // check, defaults could replace the player's stored data.
    if (!isInitialized) return;
    setString(kVersionKey, engine::Application::version());
    setInt(kBundleKey, CurrentBundleVersion::bundleVersionCode);
    setString(kDataKey, engine::Json::ToJson(_data));
    setInt(kDailyBonusIndexKey, _dailyBonusIndex);
    setString(kDailyBonusCollectedKey, engine::DateTimeText::Format(_dailyBonusCollectedDateTime));
    setString(kChargeDateTimeKey, engine::DateTimeText::Format(_chargeDateTime));
    engine::Preferences::Save();
}

// Replaces the in-memory data only: the charge time, bonus index and bonus time stay, and the
// store changes with the next flush.
void SettingManager::resetData() { _data = SettingData(); }

std::string SettingManager::getLocale(Language language) const {
    for (const auto& [lang, suffix] : _languageDictionary)
        if (lang == language) return suffix;
    // English has no entry in the table, so it is served here, as is any system language without a
    // translation.
    return "_en-en";
}

SettingManager::Language SettingManager::getLanguageLocale() const {
    for (const auto& [lang, suffix] : _languageDictionary)
        if (suffix == _data.locale) return lang;
    return Language::English;
}

// "_en-en" is tested by itself because it is the fallback and not part of the table.
bool SettingManager::isKnownLocale(const std::string& suffix) const {
    if (suffix == "_en-en") return true;
    return std::any_of(_languageDictionary.begin(), _languageDictionary.end(),
                       [&](const auto& entry) { return entry.second == suffix; });
}

// Adds the charges earned since _chargeDateTime. Before a full interval has passed it changes
// nothing and returns the seconds left: if the interval were 300, 120 seconds gone would give 180.
// A clock set back to before the stored time gives -1 and also changes nothing.
int SettingManager::chargeInvalidate() {
    const std::int64_t now = engine::Clock::NowUtcSeconds();
    const std::int64_t s = now - _chargeDateTime;
    if (s < 0) return -1;
    if (s < chargeInterval) return static_cast<int>(chargeInterval - s);
    const int before = _data.charge;
    const std::int64_t gained = s / chargeInterval;
    // The sum is made in 64 bits, so a very long absence cannot overflow before the clamp to
    // kMaxCharge.
    _data.charge = static_cast<int>(std::clamp<std::int64_t>(before + gained, 0, kMaxCharge));
    // Reports what was really added after the clamp, not what was earned; with the charge already
    // full, nothing is reported.
    if (_data.charge > before) DataServices::SourceCharges(_data.charge - before, "Time");
    _chargeDateTime = now;
    return static_cast<int>(std::max<std::int64_t>(chargeInterval - s, -0x7fffffff));
}

// Restarts the delay and returns the amount, without checking whether the delay has passed;
// getDailyBonusDelay answers that. The random offset is rounded to a multiple of 5: with amount 50
// and dispersion 20, an r of -13 gives -2.6, rounded to -3, and so 50 - 15 = 35.
int SettingManager::getDailyBonus() {
    _dailyBonusCollectedDateTime = engine::Clock::NowUtcSeconds();
    const FreeGiftData& level = _dailyBonus[static_cast<std::size_t>(_dailyBonusIndex)];
    const int r = engine::Random::Range(-level.dispersion, level.dispersion);
    return level.amount + 5 * static_cast<int>(std::nearbyint(static_cast<float>(r) / 5.0f));
}

// Returns the seconds still to wait, 0 when the bonus is ready, or -1 when the clock is behind the
// last collection. With a delaySec of 86400 and 3600 seconds gone, the result is 82800.
int SettingManager::getDailyBonusDelay() const {
    const std::int64_t s = engine::Clock::NowUtcSeconds() - _dailyBonusCollectedDateTime;
    if (s < 0) return -1;
    const int delay = _dailyBonus[static_cast<std::size_t>(_dailyBonusIndex)].delaySec;
    if (s < delay) return static_cast<int>(delay - s);
    return 0;
}

}  // namespace velmora
