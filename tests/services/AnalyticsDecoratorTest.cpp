/*
 * Pins the exact JSON text that each decorator operation hands to the analytics sink. The fixture
 * installs a recording sink behind the static engine::sdk::Analytics, so a call on
 * AnalyticsDecorator travels through the engine layer and ends up as a line the test can compare.
 * One test walks a table of operations and expected lines. The other shows that initialize() has
 * to come first, because earlier events are dropped rather than queued. Analytics state is global,
 * so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/sdk/analytics/RecordingAnalyticsSink.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {
namespace {

class AnalyticsDecoratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink and other static state would otherwise carry over from a previous test in the
        // same process.
        engine::sdk::Analytics::Reset();
        // Members are constructed before SetUp runs, so the sink already exists here. The fixture
        // keeps its own reference in order to read the recorded lines later.
        engine::sdk::Analytics::SetSink(sink);
    }
    void TearDown() override { engine::sdk::Analytics::Reset(); }

    std::shared_ptr<engine::sdk::RecordingAnalyticsSink> sink = std::make_shared<engine::sdk::RecordingAnalyticsSink>();
    // Left uninitialized on purpose: each test decides when to call initialize(), and gtest builds
    // a new fixture, hence a new decorator, for each test.
    AnalyticsDecorator analytics;
};

struct VocabularyCase {
    // Takes the decorator as an argument, so the table entries need no captures and can be built
    // before the decorator is initialized.
    std::function<void(AnalyticsDecorator&)> raise;
    std::string line;  // empty: nothing is sent
};

// The id is pasted in without JSON escaping, so it must not contain quotes or backslashes. For
// example, design("Share:Race") gives {"kind":"design","id":"Share:Race"}.
std::string design(const std::string& id) { return R"({"kind":"design","id":")" + id + R"("})"; }
// The amount is written as a bare number and itemType is fixed, so a sink of 25 Beads yields
// "amount":25,"itemType":"Consumable". The strings are not escaped here either.
std::string resource(const char* flow, const char* currency, int amount, const char* item) {
    return std::string(R"({"kind":"resource","flow":")") + flow + R"(","currency":")" + currency +
           R"(","amount":)" + std::to_string(amount) + R"(,"itemType":"Consumable","itemId":")" + item + R"("})";
}

// Dashboards read these texts, so the whole vocabulary is pinned here.
TEST_F(AnalyticsDecoratorTest, EveryOperationSendsItsEvent) {
    using A = AnalyticsDecorator;
    // Some arguments leave no trace in the expected line: unlockVehicle and upgradeVehicle send
    // the names but none of their numbers. The flag of proceedTutorial picks the Start or Complete
    // suffix, and the two free-coins clicks share the id Ads:Coins:Earn. assert_ reports only when
    // its condition is false, joining its texts as place(reason). That message contains a
    // parenthesis followed by a quote, which would end a plain raw string, hence the j delimiter.
    const std::vector<VocabularyCase> cases = {
        {[](A& a) { a.startRace("Season 1", "Track_3"); },
         R"({"kind":"progression","status":"start","level1":"Season 1","level2":"Track_3"})"},
        {[](A& a) { a.completeRace("Season 1", "Track_3"); },
         R"({"kind":"progression","status":"complete","level1":"Season 1","level2":"Track_3"})"},
        {[](A& a) { a.failRace("Season 2", "Track_9"); },
         R"({"kind":"progression","status":"fail","level1":"Season 2","level2":"Track_9"})"},
        {[](A& a) { a.facebookLogin(); }, design("Facebook:Login")},
        {[](A& a) { a.facebookLogout(); }, design("Facebook:Logout")},
        {[](A& a) { a.playControls("SteeringWheel"); }, design("Controls:SteeringWheel")},
        {[](A& a) { a.playLanguage("ru"); }, design("Locale:ru")},
        {[](A& a) { a.playVehicle("Police"); }, design("Vehicle:Police")},
        {[](A& a) { a.unlockVehicle("Tractor", 7, 1200, 30); }, design("Unlock:Tractor")},
        {[](A& a) { a.upgradeVehicle("Cart", "Speed", 1200, 30); }, design("Upgrade:Cart:Speed")},
        {[](A& a) { a.proceedTutorial("NitroPractise", false); }, design("Tutorial:NitroPractise:Start")},
        {[](A& a) { a.proceedTutorial("NitroPractise", true); }, design("Tutorial:NitroPractise:Complete")},
        {[](A& a) { a.rateUsOpen(); }, design("RateUs:Open")},
        {[](A& a) { a.rateUsDontAskAgainClick(); }, design("RateUs:DontAskAgain")},
        {[](A& a) { a.rateUsRemindMeLaterClick(); }, design("RateUs:RemindMeLater")},
        {[](A& a) { a.rateUsReviewClick(); }, design("RateUs:Review")},
        {[](A& a) { a.achievementsButtonClick(); }, design("Achievements:Click")},
        {[](A& a) { a.leaderboardsButtonClick(); }, design("Leaderboards:Click")},
        {[](A& a) { a.gameModeSelect("QuickRace"); }, design("GameMode:QuickRace")},
        {[](A& a) { a.bankCoinsOpen(); }, design("Bank:Coins:Open")},
        {[](A& a) { a.bankCoinsClick("CoinPack_2"); }, design("Bank:Coins:Click:CoinPack_2")},
        {[](A& a) { a.topBarCoinsClick(); }, design("TopBar:Coins:Click")},
        {[](A& a) { a.navigationCoinsClick(); }, design("Navigation:Coins:Click")},
        {[](A& a) { a.insufficientCoinsOpen(); }, design("Insufficient:Coins:Open")},
        {[](A& a) { a.bankBeadsOpen(); }, design("Bank:Beads:Open")},
        {[](A& a) { a.bankBeadsClick("BeadPack_4"); }, design("Bank:Beads:Click:BeadPack_4")},
        {[](A& a) { a.topBarBeadsClick(); }, design("TopBar:Beads:Click")},
        {[](A& a) { a.insufficientBeadsOpen(); }, design("Insufficient:Beads:Open")},
        {[](A& a) { a.settingsOpen(); }, design("Settings:Open")},
        {[](A& a) { a.shareRace(); }, design("Share:Race")},
        {[](A& a) { a.shareVehicle(); }, design("Share:Vehicle")},
        {[](A& a) { a.proceedResult("Rewards"); }, design("Results:Rewards:Open")},
        {[](A& a) { a.adsCharge(); }, design("Ads:Charge:Earn")},
        {[](A& a) { a.adsBankFreeCoinsClick(); }, design("Ads:Coins:Earn")},
        {[](A& a) { a.adsResultFreeCoinsClick(); }, design("Ads:Coins:Earn")},
        {[](A& a) { a.adsResultMultiplierClick(); }, design("Ads:Double:Earn")},
        {[](A& a) { a.adsResultMultiplierAvailable(); }, design("Ads:Double:Available")},
        {[](A& a) { a.adsInterstitial(); }, design("Ads:Interstitial:Show")},
        {[](A& a) { a.adsNative(); }, design("Ads:Native:Show")},
        {[](A& a) { a.sinkBeads(25, "Acceleration"); }, resource("sink", "Beads", 25, "Acceleration")},
        {[](A& a) { a.sourceBeads(100, "velmora.beadpack_2"); }, resource("source", "Beads", 100, "velmora.beadpack_2")},
        {[](A& a) { a.sinkCoins(3000, "Police"); }, resource("sink", "Coins", 3000, "Police")},
        {[](A& a) { a.sourceCoins(450, "Gameplay"); }, resource("source", "Coins", 450, "Gameplay")},
        {[](A& a) { a.sourceCharges(1, "Time"); }, resource("source", "Charges", 1, "Time")},
        {[](A& a) { a.sinkCharges(1, "Race"); }, resource("sink", "Charges", 1, "Race")},
        {[](A& a) { a.assert_(false, "GameSaver::LoadGame", "no tracks"); },
         R"j({"kind":"error","severity":"error","message":"GameSaver::LoadGame(no tracks)"})j"},
        {[](A& a) { a.assert_(true, "GameSaver::LoadGame", "no tracks"); }, ""},
        {[](A& a) { a.warning("OnPurchaseFailed(): x"); },
         R"j({"kind":"error","severity":"warning","message":"OnPurchaseFailed(): x"})j"},
        {[](A& a) { a.error("Cannot report progress of achievement 'a'."); },
         R"({"kind":"error","severity":"error","message":"Cannot report progress of achievement 'a'."})"},
    };
    // Must precede the loop, since nothing reaches the sink before it.
    analytics.initialize();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The expected line names the failing case. The passing assert_ has no line, so its index
        // is shown instead, as "case 46".
        SCOPED_TRACE(cases[i].line.empty() ? "case " + std::to_string(i) : cases[i].line);
        // The sink accumulates, so without this the comparison below would also see the events of
        // earlier cases.
        sink->Clear();
        cases[i].raise(analytics);
        if (cases[i].line.empty()) {
            EXPECT_TRUE(sink->lines().empty());
        } else {
            // Comparing the whole list also fails when an operation sends its event twice or adds
            // a second one.
            EXPECT_EQ(sink->lines(), std::vector<std::string>{cases[i].line});
        }
    }
}

// Tries one resource, one design and one error event, so that each kind is shown to be held back
// before initialize().
TEST_F(AnalyticsDecoratorTest, EventsBeforeInitializeReachNobodyAndAreNotReplayed) {
    engine::LogCapture log;
    analytics.sourceCharges(1, "Time");
    analytics.adsResultMultiplierAvailable();
    analytics.error("early");
    EXPECT_TRUE(sink->events().empty());
    // The decorator's own log line is withheld too, not just the event. Its text says
    // adsMultiplierAvailable, which is shorter than the method's name.
    EXPECT_FALSE(log.contains("AnalyticsDecorator::adsMultiplierAvailable()"));

    analytics.initialize();
    // Checked straight after initialize() and before any new call, so a replayed early event could
    // not be mistaken for a fresh one.
    EXPECT_TRUE(sink->events().empty());
    analytics.adsResultMultiplierAvailable();
    // Exactly one line, although the same operation was also called before initialize().
    EXPECT_EQ(sink->lines(), std::vector<std::string>{design("Ads:Double:Available")});
    EXPECT_TRUE(log.contains("AnalyticsDecorator::adsMultiplierAvailable()"));
}

}  // namespace
}  // namespace velmora
