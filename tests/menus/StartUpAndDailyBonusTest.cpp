// The start-up scene's consent and first-scene rule, and the daily bonus scene's payouts, headless.
#include <set>

#include "EconomySceneFixture.h"
#include "data/Cup.h"
#include "engine/platform/Clock.h"
#include "engine/platform/InstallSettings.h"
#include "engine/sdk/geo/LocalGeoLocation.h"
#include "menus/Bootstrap.h"
#include "menus/DailyBonus.h"
#include "menus/DailyBonusMenu.h"
#include "menus/GiftBoxController.h"

using namespace econtest;
using namespace velmora;
using Privacy = SettingData::PrivacyPolicyType;

namespace {

class StartUpTest : public EconomySceneTest {
protected:
    // Country writes to install settings that all tests in the process share; reloading them keeps
    // one test's country out of the next.
    void TearDown() override {
        engine::InstallSettings::Reload();
        EconomySceneTest::TearDown();
    }
    /// The country the desktop's geolocation stand-in answers with.
    static void Country(const char* code) { engine::InstallSettings::Set(engine::sdk::LocalGeoLocation::kCountrySetting, code); }
    static Bootstrap* Boot() { return dynamic_cast<Bootstrap*>(Level::instance()); }
    /// The bonus was collected `ago` seconds before now.
    static void BonusCollected(std::int64_t ago) {
        // A negative `ago` puts the collection in the future, which is how the rule table test
        // imitates a clock that was set back.
        SettingManager::instance().setDailyBonusCollectedDateTime(engine::Clock::NowUtcSeconds() - ago);
    }
};

TEST_F(StartUpTest, FirstSceneRuleTable) {
    // With progress at 1, the season whose prizes are examined is the one before it, number 0.
    OwnCar(1);
    auto season = CompaingControl::Instance().GetCupByNum(0, 0);
    struct Case {
        bool testIAP, car, bonusDue, won, cashPaid, carTaken;
        const char* scene;
    };
    // The rows show which rule goes first. testIAP wins although the bonus is due and no car is
    // owned, and a missing car wins over a due bonus. With a car, a due bonus or an unpaid cash
    // prize leads to DailyBonus, then an untaken prize car leads to SpinWheel, and Garage is what
    // remains.
    const Case cases[] = {
        {true, false, true, true, false, false, "DailyAlert"},  {false, false, true, true, false, false, "SpinWheel"},
        {false, true, true, false, false, false, "DailyBonus"}, {false, true, false, true, false, false, "DailyBonus"},
        {false, true, false, true, true, false, "SpinWheel"},   {false, true, false, true, true, true, "Garage"},
        {false, true, false, false, false, false, "Garage"},
    };
    for (const Case& c : cases) {
        SettingManager::data().testIAP = c.testIAP;
        GameSaver::GameSave()->car = c.car ? "FormulaOne" : "";
        // 86400 seconds is exactly one day, the first moment at which the bonus is due again; 60
        // seconds is well short of it.
        BonusCollected(c.bonusDue ? 86400 : 60);
        season->isWin = c.won;
        season->IsAwardReceived = c.cashPaid;
        season->IsAwardCarReceived = c.carTaken;
        EXPECT_EQ(Bootstrap::FirstScene(), c.scene) << c.scene;
    }
    // A clock set back is not "due".
    SettingManager::data().testIAP = false;
    GameSaver::GameSave()->car = "FormulaOne";
    season->isWin = false;
    BonusCollected(-3600);
    EXPECT_EQ(Bootstrap::FirstScene(), "Garage");
    // progressCup 0 examines season 0 too.
    GameSaver::GameSave()->progressCup = 0;
    // Called for its side effect, the season it leaves in ShareData::curSeason; the scene it
    // returns is not of interest. Progress 0 has no season before it, so the index must stop at 0
    // and not become -1.
    Bootstrap::FirstScene();
    EXPECT_EQ(ShareData::curSeason, season);
}

TEST_F(StartUpTest, ConsentCountryOpensThePopupAndPlayNeedsBothTogglesThenLoadsOnce) {
    // Set before the scene loads, since the start-up routine asks for the country by itself.
    Country("DE");
    Load(Bootstrap::kSceneName);
    Bootstrap* boot = Boot();
    ASSERT_NE(boot, nullptr);
    PrivacyPolicyPopup* popup = boot->bootstrapMenu()->privacyPolicyPopup();
    Seconds(2.4f);
    EXPECT_FALSE(popup->isOpened());
    Seconds(0.2f);  // the query is out and the desktop's stand-in has answered
    ASSERT_TRUE(popup->isOpened());
    // Opening the popup stores nothing; the choice is written only when play is pressed.
    EXPECT_EQ(SettingManager::data().privacyPolicy, Privacy::Undefined);
    Frames(2);
    EXPECT_FALSE(popup->_playButton->interactable());
    popup->_policyToggle->SetIsOn(true);
    EXPECT_FALSE(popup->_playButton->interactable());
    popup->_consentToggle->SetIsOn(true);
    EXPECT_TRUE(popup->_playButton->interactable());
    // This brings the total to over 10 s. The test below sees the load started after 9.7 s, so
    // here only the open popup can be holding it back.
    Seconds(8.0f);  // the routine's end finds the popup open and waits for the player
    EXPECT_FALSE(boot->loadStarted);
    popup->_playButton->Press();
    // Storing the choice and starting the load both happen within the press, with no frame run in
    // between.
    EXPECT_EQ(SettingManager::data().privacyPolicy, Privacy::GDPR);
    EXPECT_TRUE(boot->loadStarted);
    Seconds(0.6f);
    EXPECT_EQ(ActiveScene(), "SpinWheel");  // a fresh save has no car
}

TEST_F(StartUpTest, CountryWithoutConsentIsStoredAndAStoredChoiceSkipsTheQuery) {
    Country("US");
    Load(Bootstrap::kSceneName);
    Bootstrap* boot = Boot();
    Seconds(2.6f);
    EXPECT_EQ(SettingManager::data().privacyPolicy, Privacy::Common);
    EXPECT_FALSE(boot->bootstrapMenu()->privacyPolicyPopup()->isOpened());
    Seconds(7.1f);
    EXPECT_TRUE(boot->loadStarted);
    // A late answer after the load started changes nothing.
    boot->getGeoLocationRequestCallback(true, true, "Germany / DE");
    // The same country opens the popup in the test above; here the load has already started, and
    // that takes precedence.
    EXPECT_FALSE(boot->bootstrapMenu()->privacyPolicyPopup()->isOpened());
}

class DailyBonusTest : public StartUpTest {
protected:
    DailyBonus* Scene() { return dynamic_cast<DailyBonus*>(Level::instance()); }
    /// Taps the shown button and lets the box burst.
    int Collect(engine::Button* button) {
        // Measured as a difference because the winnings keep growing over the rounds of a test.
        // The two seconds give the box time to run through its phases and burst.
        const int before = SettingManager::data().winning;
        button->Press();
        Seconds(2.0f);
        return SettingManager::data().winning - before;
    }
};

TEST_F(DailyBonusTest, GiftBoxAnimatesThroughItsPhasesAndBurstsOnce) {
    OwnCar();
    Load("DailyBonus");
    GiftBoxController* box = Scene()->giftBox();
    ASSERT_NE(box, nullptr);
    int bursts = 0;
    box->onCompleteEvent.Add([&] { ++bursts; });
    box->animate();
    Frames(9);  // the 0.15 s pause
    EXPECT_EQ(box->state(), GiftBoxController::State::Reduction);
    // From here each wait is chosen to land inside the phase checked next, and they add up from
    // the start of the animation. Changing the length of one phase shifts all the checks after it.
    Seconds(0.2f);
    EXPECT_EQ(box->state(), GiftBoxController::State::Vibration);
    Seconds(1.0f);
    EXPECT_EQ(box->state(), GiftBoxController::State::Increase);
    Seconds(0.2f);
    EXPECT_EQ(box->state(), GiftBoxController::State::Explosion);
    EXPECT_EQ(box->lerp(), -1.0f);
    Seconds(1.0f);
    // A full second after the explosion began, so a second completion event would have been
    // counted too.
    EXPECT_EQ(bursts, 1);
    EXPECT_NEAR(GiftBoxController::Swell(0.0f), 1.01f, 0.01f);
    EXPECT_NEAR(GiftBoxController::Swell(0.15f), 0.70f, 0.01f);
}

TEST_F(DailyBonusTest, DailyBonusPaysPerSeasonReachedIntoTheWinningsAndNextLeadsToTheGarage) {
    OwnCar(2);  // three seasons reached
    std::set<int> paid;
    for (int i = 0; i < 12; ++i) {
        // Collecting starts the day's wait again, so the bonus has to be made due before each
        // round.
        BonusCollected(86400);
        Load("DailyBonus");
        // Fetched anew in each round, as the menu belongs to the scene just loaded.
        DailyBonusMenu* menu = Scene()->menu();
        ASSERT_TRUE(menu->collectButton()->gameObject()->activeSelf());
        EXPECT_FALSE(menu->seasonRewardPanel()->gameObject()->activeSelf());
        const int amount = Collect(menu->collectButton());
        // Split over the three seasons, the limits of 90 and 210 are 30 and 70 per season, and the
        // step of 15 is 5 per season.
        EXPECT_EQ(amount % 15, 0);
        EXPECT_GE(amount, 90);
        EXPECT_LE(amount, 210);
        EXPECT_EQ(SettingManager::instance().getDailyBonusDelay(), 86400);
        paid.insert(amount);
        EXPECT_TRUE(menu->nextButton()->gameObject()->activeSelf());
    }
    // More than two different amounts in twelve rounds show that the payout is drawn and not
    // fixed.
    EXPECT_GT(paid.size(), 2u);
    // Looks into the saved text itself, so the winnings must have been written out and not just
    // changed in memory.
    EXPECT_NE(engine::Preferences::GetString("data", "").find("\"winning\":" + std::to_string(SettingManager::data().winning)),
              std::string::npos);
    Scene()->menu()->nextButton()->Press();
    Seconds(0.6f);
    EXPECT_EQ(ActiveScene(), "Garage");
}

TEST_F(DailyBonusTest, WonSeasonPaysItsCashPrizeAndMovesTheCareerOnExceptAfterTheLastSeason) {
    const int seasons = static_cast<int>(CompaingControl::Instance().GetCompaingByNum(0)->cups.size());
    // An ordinary season and the last one, whose index is one less than the number of cups.
    for (int current : {1, seasons - 1}) {
        OwnCar(current);
        auto season = CompaingControl::Instance().GetCupByNum(0, current - 1);
        season->isWin = true;
        ShareData::curSeason = season;
        // Only a minute ago, so the daily bonus is not due and the scene shows the season reward
        // because of the win alone.
        BonusCollected(60);
        Load("DailyBonus");
        DailyBonusMenu* menu = Scene()->menu();
        ASSERT_TRUE(menu->seasonRewardPanel()->gameObject()->activeSelf());
        EXPECT_FALSE(menu->collectButton()->gameObject()->activeSelf());
        // The panel has to be confirmed before the reward button is pressed.
        menu->seasonRewardPanel()->okButtonClick();
        EXPECT_EQ(Collect(menu->rewardButton()), season->cashPrize);
        EXPECT_TRUE(season->IsAwardReceived);
        // Progress goes from 1 to 2 in the first round; in the second it stays put, because there
        // is no season after the last.
        EXPECT_EQ(GameSaver::GameSave()->progressCup, current < seasons - 1 ? current + 1 : current);
        EXPECT_EQ(SettingManager::instance().getDailyBonusDelay(), 86400 - 60) << "the bonus clock is left alone";
        // Cash paid but the prize car not yet taken: the same state that leads to SpinWheel in the
        // start-up rule table.
        EXPECT_STREQ(DailyBonusMenu::NextScene(), "SpinWheel");
    }
}

}  // namespace
