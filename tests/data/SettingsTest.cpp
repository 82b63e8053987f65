/*
 * Checks how the settings are started, repaired, clamped and stored, and the arithmetic of
 * charges, bonuses and wallet built on them. A test usually puts raw values into the preferences,
 * calls SettingManager::init() and then compares the live data with what the store holds. Whether
 * the store is new decides between a first start, which drops an existing save, and a known
 * installation, which keeps it. Time comes from the fixed clock, so delays and stored dates can be
 * compared exactly. Tables of cases call SetUp and TearDown around each row to get a fresh store
 * and run.
 */
#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "DataTestSupport.h"
#include "data/CurrentBundleVersion.h"
#include "data/Player.h"
#include "engine/core/RunState.h"
#include "engine/core/Random.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Json.h"
#include "engine/platform/PreferencesStore.h"

using namespace datatest;
using velmora::Player;
using velmora::SettingData;
using velmora::SettingManager;

namespace {

/// Sets the locale variables for one test and puts them back.
class LocaleEnv {
public:
    // Clears all three variables before setting LANG, since LC_ALL and LC_MESSAGES take precedence
    // over it and a value from the developer's shell would decide the result.
    explicit LocaleEnv(const char* lang) {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(v);
            // Copies the text before unsetenv, after which the pointer from getenv may no longer
            // be valid. A variable that was not set is kept as nullopt, apart from one set to an
            // empty string.
            saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(v);
        }
        setenv("LANG", lang, 1);
    }
    ~LocaleEnv() {
        // Unset variables are removed again rather than set to empty. This also undoes the LANG of
        // the constructor.
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class SettingsTest : public DataTest {};

// Writes the keys a previous start would have left, so that init() takes the path of a known
// installation. It has to run before init(), and dataJson may be damaged on purpose.
void StoreKnownInstallation(int bundle, const std::string& dataJson) {
    engine::Preferences::SetString("version", engine::Application::version());
    engine::Preferences::SetInt("bundle", bundle);
    engine::Preferences::SetString("data", dataJson);
}

}  // namespace

TEST_F(SettingsTest, FirstStartOnAFrenchSystemWritesFreshSettingsAndDropsTheOldSave) {
    LocaleEnv env("fr_FR.UTF-8");
    WriteFile(SavePath(), "{\"version\":\"1.1\"}");
    // The save below is dropped only because the store is new; with a known store it would stay.
    ASSERT_TRUE(engine::Preferences::isNewStore());

    SettingManager::instance().init();

    EXPECT_EQ(SettingManager::data().locale, "_fr-fr");
    EXPECT_FALSE(fs::exists(SavePath()));
    for (const char* key : {"version", "bundle", "data", "dailyBonus.index", "dailyBonus.collectedDataTime",
                            "chargeDateTime"})
        EXPECT_TRUE(engine::Preferences::HasKey(key)) << key;
    // Reads the preferences rather than the live data, so the defaults must already have been
    // stored by init().
    const auto stored = engine::Json::FromJson<SettingData>(engine::Preferences::GetString("data"));
    EXPECT_EQ(stored.coins(), 75);
    EXPECT_EQ(stored.beads(), 25);
    EXPECT_EQ(stored.charge, 10);
    EXPECT_EQ(engine::Preferences::GetString("chargeDateTime"), "2026-12-25T14:30:05Z");
    EXPECT_EQ(engine::Preferences::GetInt("bundle"), velmora::CurrentBundleVersion::bundleVersionCode);
}

TEST_F(SettingsTest, KnownInstallationReadsItsSettingsAndANewBuildResetsTheRatingPrompt) {
    struct Case {
        int bundle;
        bool newVersion;
    };
    // Build 58 counts as the current one here, and 57 as an older one that has since been
    // replaced.
    for (const Case c : {Case{58, false}, Case{57, true}}) {
        SetUp();
        SettingData old;
        old.gameRated = true;
        old._coins = 300;
        old.gameSessionCount = 4;
        old.setGameRatedReminder(kNow - 100000);
        StoreKnownInstallation(c.bundle, engine::Json::ToJson(old));

        SettingManager::instance().init();

        const SettingData& d = SettingManager::data();
        EXPECT_EQ(log.contains("New version is here", engine::LogLevel::Warning), c.newVersion) << c.bundle;
        // A new build asks for a rating again: the flag is cleared and the reminder moves to the
        // present. Coins are untouched either way.
        EXPECT_EQ(d.gameRated, !c.newVersion);
        EXPECT_EQ(d.gameRatedReminder(), c.newVersion ? kNow : kNow - 100000);
        EXPECT_EQ(d.coins(), 300);
        // The session count of 4 starts again from 0 in both cases, so it does not depend on the
        // build.
        EXPECT_EQ(d.gameSessionCount, 0);
        EXPECT_TRUE(SettingManager::instance().isInitialized);
        log.clear();
        TearDown();
    }
}

TEST_F(SettingsTest, RestoreKeepsDefaultsForMissingKeysAndSetsDamagedTextAside) {
    struct Case {
        const char* text;
        int coins, beads;
        bool damaged;
    };
    // A missing key is no damage: the first text keeps its 300 coins and takes the default 25
    // beads without an error. A wrong type or a cut-off text is an error, and the original goes to
    // "data.bad".
    const Case cases[] = {
        {R"({"locale":"_de-de","_coins":300})", 300, 25, false},
        {R"({"locale":"_de-de","_coins":"many"})", 75, 25, true},
        {R"({"locale":"_de-de","_coi)", 75, 25, true},
    };
    for (const auto& c : cases) {
        SetUp();
        StoreKnownInstallation(58, c.text);
        SettingManager::instance().init();
        const SettingData& d = SettingManager::data();
        EXPECT_EQ(d.coins(), c.coins) << c.text;
        EXPECT_EQ(d.beads(), c.beads) << c.text;
        EXPECT_EQ(log.count(engine::LogLevel::Error) > 0, c.damaged) << c.text;
        EXPECT_EQ(engine::Preferences::GetString("data.bad"), c.damaged ? c.text : "") << c.text;
        log.clear();
        TearDown();
    }
}

namespace {

/// Runs SQL on the closed store file, as damage from outside the game would.
void DamageStore(const std::string& sql) {
    // The store is closed so that the SQL works on the file alone, and opened again at the end so
    // that the game meets the damage as it would at its next start.
    engine::Preferences::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((DataDir() + "/prefs.db").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message stays null when the statement succeeds, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
    engine::Preferences::Open(DataDir() + "/prefs.db");
}

/// The "data" text of a store file set aside beside the live one.
std::string DataTextOf(const std::string& file) {
    engine::PreferencesStore copy;
    // A marker instead of an empty text, because an empty text is what a copy with a NULL or
    // missing "data" row gives. Without it a copy that was never made would pass for one of those.
    if (!fs::exists(file) || !copy.Open(file)) return "<no copy>";
    // Inspect gives the text even of a row marked with the wrong kind, as the first case of the
    // next test needs.
    return copy.Inspect("data").text;
}

}  // namespace

TEST_F(SettingsTest, ADamagedStoreIsCopiedWholeBeforeDefaultsReplaceWhatCannotBeRead) {
    const std::string wallet = R"({"locale":"_de-de","_coins":1234,"_beads":567})";
    const std::string wrongKind = R"({"locale":"_de-de","_coins":1234,"_beads":"many"})";
    const std::string cutOff = R"({"locale":"_de-de","_coins":1234,"_be)";
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. The bytes match the x'00ff1234' of the last case.
    const std::string blob("\0\xff\x12\x34", 4);
    struct Case {
        const char* what;
        std::string sql;
        int coins, beads;      // what the game goes on with
        std::string copyData;  // the "data" value in the copy kept beside the store, whatever defaults follow
        std::string keptText;  // what "data.bad" holds; empty: not written
    };
    // The copy of the store is expected in each case, but "data.bad" only where a "data" value was
    // there and could not be read whole. With just the version row missing the wallet stays at
    // 1234 and 567, and nothing needs keeping. One bad value costs only itself: the coins stay
    // 1234 while the beads fall back to 25.
    const Case cases[] = {
        {"settings row of the integer kind", "UPDATE prefs SET kind = 0 WHERE key = 'data'", 75, 25, wallet, wallet},
        {"settings value NULL", "UPDATE prefs SET value = NULL WHERE key = 'data'", 75, 25, "", ""},
        {"settings row missing", "DELETE FROM prefs WHERE key = 'data'", 75, 25, "", ""},
        {"version row missing", "DELETE FROM prefs WHERE key = 'version'", 1234, 567, wallet, ""},
        {"one value of the wrong kind", "UPDATE prefs SET value = '" + wrongKind + "' WHERE key = 'data'", 1234, 25,
         wrongKind, wrongKind},
        {"cut-off text", "UPDATE prefs SET value = '" + cutOff + "' WHERE key = 'data'", 75, 25, cutOff, cutOff},
        {"not text at all", "UPDATE prefs SET value = x'00ff1234' WHERE key = 'data'", 75, 25, blob, blob},
    };
    for (const auto& c : cases) {
        SetUp();
        StoreKnownInstallation(58, wallet);
        DamageStore(c.sql);

        SettingManager::instance().init();
        // Pushes the settings out to the live store, so the checks below show that the copy and
        // "data.bad" keep the old content even after that.
        SettingManager::instance().flush();

        const SettingData& d = SettingManager::data();
        EXPECT_EQ(d.coins(), c.coins) << c.what;
        EXPECT_EQ(d.beads(), c.beads) << c.what;
        // One error for each damaged start, however many parts are affected.
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1) << c.what;
        EXPECT_TRUE(log.contains("Settings could not be read whole", engine::LogLevel::Error)) << c.what;
        EXPECT_EQ(DataTextOf(DataDir() + "/prefs.db.bad"), c.copyData) << c.what;
        // GetString gives an empty text for a missing key as well, so HasKey is needed to show
        // that nothing was written.
        EXPECT_EQ(engine::Preferences::HasKey("data.bad"), !c.keptText.empty()) << c.what;
        EXPECT_EQ(engine::Preferences::GetString("data.bad"), c.keptText) << c.what;
        log.clear();
        TearDown();
    }
}

TEST_F(SettingsTest, EachDamageKeepsItsOwnCopyAndNothingSetAsideIsOverwritten) {
    // The store is kept between rounds and only the run is reset, so each init() meets new damage
    // beside the copies of the earlier rounds. The coins 100, 101 and 102 tell which round a copy
    // comes from.
    for (int round = 0; round < 3; ++round) {
        const std::string text = R"({"_coins":)" + std::to_string(100 + round) + R"(,"_beads":"x"})";
        engine::Preferences::SetString("version", engine::Application::version());
        engine::Preferences::SetString("data", text);
        engine::RunState::Reset();
        SettingManager::instance().init();
    }
    EXPECT_EQ(engine::Preferences::GetString("data.bad"), R"({"_coins":100,"_beads":"x"})");
    EXPECT_EQ(engine::Preferences::GetString("data.bad.1"), R"({"_coins":101,"_beads":"x"})");
    EXPECT_EQ(engine::Preferences::GetString("data.bad.2"), R"({"_coins":102,"_beads":"x"})");
    EXPECT_NE(DataTextOf(DataDir() + "/prefs.db.bad").find("100"), std::string::npos);
    EXPECT_NE(DataTextOf(DataDir() + "/prefs.db.bad.1").find("101"), std::string::npos);
    EXPECT_NE(DataTextOf(DataDir() + "/prefs.db.bad.2").find("102"), std::string::npos);
}

TEST_F(SettingsTest, ValuesOutOfRangeAreClampedEachWithAWarning) {
    StoreKnownInstallation(58, R"({"_coins":-5,"_beads":40,"charge":99,"control":7,"privacyPolicy":-1,)"
                               R"("_miles":null,"winning":-20,"gameSessionOverall":-3})");
    // Kept under a key of its own, outside the settings text, and checked by init() as well.
    engine::Preferences::SetInt("dailyBonus.index", 9);
    SettingManager::instance().init();
    const SettingData& d = SettingManager::data();
    // Values go to a limit or a fallback: -5 coins become 0 and a charge of 99 becomes 10, while a
    // bonus index of 9 goes back to 0. The 40 beads are in range and stay.
    EXPECT_EQ(d.coins(), 0);
    EXPECT_EQ(d.beads(), 40);
    EXPECT_EQ(d.charge, 10);
    EXPECT_EQ(d.control, SettingData::ControlType::Touch);
    EXPECT_EQ(d.privacyPolicy, SettingData::PrivacyPolicyType::Undefined);
    EXPECT_EQ(d.miles(), 0.0f);
    EXPECT_EQ(d.winning, 0);
    EXPECT_EQ(d.gameSessionOverall, 0);
    EXPECT_EQ(SettingManager::instance().dailyBonusIndex(), 0);
    for (const char* name : {"'_coins' is -5", "'charge' is 99", "'control' is 7", "'privacyPolicy' is -1", "'_miles'",
                             "'winning' is -20", "'gameSessionOverall' is -3", "'dailyBonus.index' is 9"})
        EXPECT_TRUE(log.contains(name, engine::LogLevel::Warning)) << name;
    // Out-of-range values are warnings only; the text itself was readable.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(SettingsTest, UnreadableStoredValuesFallBackSafely) {
    StoreKnownInstallation(58, R"({"locale":"../../etc/passwd"})");
    engine::Preferences::SetString("chargeDateTime", "yesterday");
    {
        // The system language matters only during init(), so the variables are restored at the end
        // of this block.
        LocaleEnv env("de_DE.UTF-8");
        SettingManager::instance().init();
    }
    // A stored locale that is not a known one is replaced by that of the system, and a time that
    // cannot be parsed by the present.
    EXPECT_EQ(SettingManager::data().locale, "_de-de");
    EXPECT_EQ(SettingManager::instance().chargeDateTime(), kNow);
}

TEST_F(SettingsTest, ADamagedStoreIsNoFirstStartAndKeepsTheSave) {
    engine::Preferences::Close();
    // The store opened by SetUp must be closed before its file is replaced.
    WriteFile(DataDir() + "/prefs.db", "this is not a database, just some bytes that are long enough to look odd");
    engine::Preferences::Open(DataDir() + "/prefs.db");
    // A file that cannot be read still shows that the game ran here before. Taken for a new store,
    // it would cost the player the save.
    ASSERT_FALSE(engine::Preferences::isNewStore());
    WriteFile(SavePath(), "{\"version\":\"1.1\"}");

    SettingManager::instance().init();

    EXPECT_TRUE(fs::exists(SavePath()));
    EXPECT_TRUE(engine::Preferences::HasKey("version"));
}

TEST_F(SettingsTest, BatteryChargesRegenerateInWholeChargesUpToTen) {
    struct Case {
        int charge;
        int age;
        int after;
        int returns;
        bool restarted;
        int reported;
    };
    // A charge takes 360 seconds. An age of 1000 gives two whole charges, 7 to 9, and returns 360
    // - 1000 = -640; an age of 5 gives none and returns the 355 seconds left. At the full 10 the
    // timer restarts but nothing is added or reported. A start time in the future returns -1 and
    // changes nothing.
    const Case cases[] = {
        {7, 1000, 9, -640, true, 2},
        {7, 5, 7, 355, false, 0},
        {10, 400, 10, -40, true, 0},
        {3, -10, 3, -1, false, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        int reported = 0;
        std::string source;
        velmora::DataServices::analyticsSourceCharges = [&](int amount, const std::string& id) {
            // Sums the amounts, so a report split over several calls would count the same.
            reported += amount;
            source = id;
        };
        SettingManager& m = SettingManager::instance();
        SettingManager::data().charge = c.charge;
        m.setChargeDateTime(kNow - c.age);

        EXPECT_EQ(m.chargeInvalidate(), c.returns) << c.age;
        EXPECT_EQ(SettingManager::data().charge, c.after) << c.age;
        EXPECT_EQ(m.chargeDateTime(), c.restarted ? kNow : kNow - c.age) << c.age;
        EXPECT_EQ(reported, c.reported) << c.age;
        if (c.reported > 0) {
            EXPECT_EQ(source, "Time");
        }
        TearDown();
    }
}

TEST_F(SettingsTest, TheNextChargeIsCountedFromTheRestart) {
    SettingManager& m = SettingManager::instance();
    SettingManager::data().charge = 7;
    m.setChargeDateTime(kNow - 1000);
    m.chargeInvalidate();
    engine::Clock::SetNowOverride(kNow + 5);
    // The 280 seconds left over from the two charges are not carried on. Five seconds after the
    // restart 355 remain; with the leftover counted it would be 75.
    EXPECT_EQ(m.chargeInvalidate(), 355);
    EXPECT_EQ(SettingManager::data().charge, 9);
}

TEST_F(SettingsTest, DailyBonusPaysThirtyToSeventyInFivesAndIsDueADayLater) {
    // A fixed seed makes the draws repeat from run to run, and 2000 of them are ample to meet each
    // of the nine amounts.
    engine::Random::InitState(7);
    SettingManager& m = SettingManager::instance();
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(m.getDailyBonus());
    EXPECT_EQ(seen, (std::set<int>{30, 35, 40, 45, 50, 55, 60, 65, 70}));

    EXPECT_EQ(m.getDailyBonusDelay(), 86400);
    engine::Clock::SetNowOverride(kNow + 86400);
    EXPECT_EQ(m.getDailyBonusDelay(), 0);
    // With the clock set back before the collection time the delay is -1, not a wait of more than
    // a day.
    engine::Clock::SetNowOverride(kNow - 1);
    EXPECT_EQ(m.getDailyBonusDelay(), -1);
}

TEST_F(SettingsTest, WalletArithmetic) {
    int raised = 0;
    struct Counter {
        int* n;
        void hit() { ++*n; }
    } counter{&raised};
    // The counter is a local object, so it has to be removed from the event before the test
    // returns.
    Player::OnAdjMoney().Add(&counter, &Counter::hit);

    SettingData& d = SettingManager::data();
    d._coins = 100;
    // Coins take the amount with its sign and stop at zero: 100 - 120 gives 0.
    Player::AdjMoney(-120, false);
    EXPECT_EQ(d.coins(), 0);
    // With true the beads change, and the sign works the other way round: 20 takes the default 25
    // down to 5, and -30 raises it to 35.
    Player::AdjMoney(20, true);
    EXPECT_EQ(d.beads(), 5);
    Player::AdjMoney(-30, true);
    EXPECT_EQ(d.beads(), 35);
    EXPECT_EQ(raised, 3);
    Player::OnAdjMoney().RemoveAll(&counter);

    struct Miles {
        float distance;
        float added;
    };
    // The distance is divided by 1000 and kept to two decimals. The halfway cases go down here:
    // 1.245 adds 1.24 and 0.025 adds 0.02.
    for (const auto& row : {Miles{1234.5f, 1.23f}, Miles{1245.0f, 1.24f}, Miles{25.0f, 0.02f}}) {
        d._miles = 0;
        Player::AdjMiles(row.distance);
        EXPECT_FLOAT_EQ(d.miles(), row.added) << row.distance;
    }

    d._coins = 100;
    d.coinsOverall = 0;
    d.setCoins(80);
    // The total grows by the value passed, 80, and not by the change from 100 to 80.
    EXPECT_EQ(d.coinsOverall, 80);
}

TEST_F(SettingsTest, WinningsAreClearedInTheStepThatCreditsThem) {
    SettingManager& m = SettingManager::instance();
    m.init();
    // Added to the 75 coins of a fresh start, this makes the 195 expected below.
    SettingManager::data().winning = 120;
    EXPECT_EQ(Player::CreditWinning(), 120);
    m.flush();
    // Coins and winnings are checked in the same stored text. Had the coins been stored with the
    // winnings still in place, the next start could pay them again.
    const auto stored = engine::Json::FromJson<SettingData>(engine::Preferences::GetString("data"));
    EXPECT_EQ(stored.coins(), 195);
    EXPECT_EQ(stored.winning, 0);
    EXPECT_EQ(Player::CreditWinning(), 0);
    EXPECT_EQ(SettingManager::data().coins(), 195);
}

TEST_F(SettingsTest, TheSettingsTextKeepsItsKeyOrder) {
    // A default object, so this pins the starting values as well as the key order. The reminder is
    // two days before the fixed clock, 23 instead of 25 December, and would differ on each run
    // without it.
    SettingData d;
    EXPECT_EQ(engine::Json::ToJson(d),
              R"({"locale":"_en-en","control":0,"privacyPolicy":0,"gameRated":false,"fxEnabled":true,)"
              R"("soundEnabled":true,"musicEnabled":true,"reminderPermission":false,)"
              R"("_gameRatedReminder":"2026-12-23T14:30:05Z","_miles":0.0,"_coins":75,"_beads":25,"testIAP":false,)"
              R"("charge":10,"winning":0,"coinsOverall":0,"beadsOverall":0,"gameSessionOverall":0,)"
              R"("gameSessionCount":0,"tutorialVehicleUnlock":false,"tutorialVehicleUpgrade":false,)"
              R"("tutorialRaceFinish":false})");
}
