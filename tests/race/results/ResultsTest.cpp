// The rewards arithmetic, the rewards page's way from the lines to the next scene, the share action and the
// race picture's card and table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/Loader.h"
#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "engine/audio/AudioContent.h"
#include "engine/content/Resources.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiContent.h"
#include "engine/ui/UiModule.h"
#include "framework/FrameworkContent.h"
#include "race/screens/RaceScreensContent.h"
#include "services/ServicesContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/InstallSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/RewardBasedVideoAd.h"
#include "engine/sdk/share/ShareSheet.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/locale/LocaleManager.h"
#include "framework/overlay/ScreenOverlay.h"
#include "race/flow/Racer.h"
#include "race/screens/ResultProfit.h"
#include "race/screens/ResultTable.h"
#include "race/screens/WinnerPaparazzoController.h"
#include "race/screens/WinnerPreviewItemRenderer.h"
#include "race/screens/WinnerShareItemRenderer.h"
#include "services/ads/AdMobDecorator.h"
#include "services/snapshots/ShareScreenShot.h"

using engine::Time;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Locale strings live for the process; the first test to need one adds it.
void Text(const char* id, const char* value) {
    // The first value given for an id stays: a later call with a different value changes nothing.
    if (!cobrill::LocaleManager::hasString(id)) cobrill::LocaleManager::setString(id, value);
}

// The racer has no car, as the rewards arithmetic needs just the finishing place and the
// statistics. Copies of the racer share one statistics object through the pointer.
Racer MakeRacer(int place) {
    Racer racer(nullptr, "Player", 0, 1.0f);
    racer.finishPosition = place;
    racer.RacerAchievements = std::make_shared<RacerAchievements>();
    return racer;
}

Track MakeTrack(int cashPrize) {
    Track track;
    track.name = "02-green_valley";
    track.scene_name = "02-green_valley";
    track.cashPrize = cashPrize;
    // 61.25 s is what the best-lap line prints as "01:01:25": minutes, seconds and hundredths.
    track.bestLapTime = 61.25f;
    return track;
}

std::vector<std::string> Lines(const std::vector<WinningData>& lines) {
    std::vector<std::string> out;
    // Fields are joined by single spaces, so an empty description leaves two in a row, as in
    // "win_easy_driver  5".
    for (const auto& l : lines) out.push_back(l.id + " " + l.description + " " + std::to_string(l.amount));
    return out;
}

// Place 6 pins the rounding: an eighth of 100 is 12.5 and pays 12, where rounding half up would
// pay 13; an eighth of 50 is 6.25 and pays 6. Place 7 pays nothing but still gets its line.
TEST(RewardsArithmetic, ThePlaceLinePaysItsShareOfTheCashPrizeRoundedHalfToEven) {
    struct Case {
        int prize, place, coins;
    };
    for (const Case c : {Case{50, 3, 25}, Case{50, 4, 19}, Case{50, 6, 6}, Case{100, 2, 75}, Case{100, 6, 12},
                         Case{100, 1, 100}, Case{50, 7, 0}}) {
        SCOPED_TRACE(std::to_string(c.prize) + " place " + std::to_string(c.place));
        const auto lines = ResultProfit::Winnings(MakeRacer(c.place), MakeTrack(c.prize));
        // The racer's statistics are untouched, so the place line stands alone. The assertion
        // stops the test before lines[0] is read from an empty list.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].id, "win_place");
        EXPECT_EQ(lines[0].description, std::to_string(c.place));
        EXPECT_EQ(lines[0].amount, c.coins);
    }
}

TEST(RewardsArithmetic, BonusLinesFollowTheRaceStatisticsInTheirFixedOrder) {
    Text("seconds", "{0} s");
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)(RacerAchievements&);
        std::vector<std::string> bonus;
    };
    // Air time pays 2 coins for each whole second: 2.5 s counts as 2 s and pays 4, while 0.9 s
    // gives no line. Caps pay 1 coin each, and a full set adds a line of 2. Caps collected on a
    // track that counts none give nothing.
    const std::vector<Case> cases = {
        {"1.4 s in the air", [](RacerAchievements& a) { a.SetAirTime(1.4f); }, {"win_air_time 1 s 2"}},
        {"2.5 s in the air", [](RacerAchievements& a) { a.SetAirTime(2.5f); }, {"win_air_time 2 s 4"}},
        {"0.9 s in the air", [](RacerAchievements& a) { a.SetAirTime(0.9f); }, {}},
        {"5 of 5 caps", [](RacerAchievements& a) { a.CollectableItemsCountAtRace = 5; a.SetCollectableItemsCount(5); },
         {"win_collectable_caps 5 / 5 5", "win_collectable_caps_all  2"}},
        {"3 of 3 caps", [](RacerAchievements& a) { a.CollectableItemsCountAtRace = 3; a.SetCollectableItemsCount(3); },
         {"win_collectable_caps 3 / 3 3", "win_collectable_caps_all  2"}},
        {"2 of 5 caps", [](RacerAchievements& a) { a.CollectableItemsCountAtRace = 5; a.SetCollectableItemsCount(2); },
         {"win_collectable_caps 2 / 5 2"}},
        {"none on the track", [](RacerAchievements& a) { a.SetCollectableItemsCount(4); }, {}},
        {"everything",
         [](RacerAchievements& a) {
             // The statistics are set in the reverse of the order in which their lines are
             // expected, so the order must come from Winnings. The amounts scale with the counts:
             // 4 targets pay 12 and 2 crashes pay 30.
             a.SetIsEasyDriver(true);
             a.SetCrashCount(2);
             a.locomotiveNearMissCount = 1;
             a.SetHitCount(4);
             a.SetIsBestLap(true);
         },
         {"win_best_lap 01:01:25 10", "win_targets 4 12", "win_near_miss_locomotive 1 5", "win_crashes 2 30",
          "win_easy_driver  5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Racer racer = MakeRacer(1);
        c.set(*racer.RacerAchievements);
        auto lines = Lines(ResultProfit::Winnings(racer, MakeTrack(0)));
        ASSERT_FALSE(lines.empty());
        // A prize of 0 makes the place line worth 0. It comes first in each case and is cut off
        // before the bonus lines are compared.
        EXPECT_EQ(lines.front(), "win_place 1 0");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.bonus);
    }
}

// The chance is 1 up to 50 coins and 0 from 500, with a straight line between: 275 lies halfway,
// (500 - 275) / 450 = 0.5.
TEST(RewardsArithmetic, DoublingIsOfferedLessTheMoreWasWon) {
    struct Case {
        int winning;
        float chance;
    };
    for (const Case c : {Case{0, 1.0f}, Case{40, 1.0f}, Case{50, 1.0f}, Case{275, 0.5f}, Case{500, 0.0f}, Case{600, 0.0f}})
        EXPECT_FLOAT_EQ(ResultProfit::DoubleChance(c.winning), c.chance) << c.winning;
}

/// The rewards page as the race menu holds it, with an overlay, sounds and the stand-in ads of a phone.
class RewardsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run side by side out of each
        // other's folder.
        dataDir = std::filesystem::temp_directory_path() / ("velmora-results-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir.string());
        engine::AudioSystem::UseNullBackend();
        engine::InstallSettings::Set("platform", "android");
        engine::InstallSettings::Set("ads.rewardedUnitId", "unit-rewarded");
        // The ad network, the rewarded ad and the share sheet keep their state for the whole
        // process, so what an earlier test left behind is cleared before this one starts.
        engine::sdk::AdNetwork::Reset();
        engine::sdk::RewardBasedVideoAd::Instance().Reset();
        engine::sdk::ShareSheet::ClearForTests();
        auto* sounds = engine::GameObject::Create("SoundPlayer");
        sounds->AddComponent<velmora::SoundPlayer>();
        for (const char* id : {"ButtonClick", "ItemShow", "CurrencyAdd", "CreatePreview"})
            engine::GameObject::Create(id, sounds->transform())->AddComponent<engine::AudioSource>();
        engine::GameObject::Create("ScreenOverlay")->AddComponent<cobrill::ScreenOverlay>();
        Text("win_total", "Total");
        Text("button_double", "Doubled");
    }
    // The engine is a member, so it outlives this method: its objects still exist while the ads,
    // the platform and the data path are reset. The path is cleared before its folder is deleted.
    void TearDown() override {
        engine::sdk::AdNetwork::Reset();
        engine::sdk::RewardBasedVideoAd::Instance().Reset();
        engine::InstallSettings::Set("platform", "desktop");
        engine::Application::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        Time::SetTimeScale(1.0f);
    }

    /// The page with `slots` line slots, inactive until the standings page's Next.
    ResultProfit* MakePage(int slots) {
        auto* go = engine::GameObject::Create("ResultProfit");
        auto* navigation = engine::GameObject::Create("Navigation", go->transform());
        for (const char* b : {"AdsButton", "DoubleButton", "ChargeButton", "RetireButton", "NextButton"})
            engine::GameObject::Create(b, navigation->transform());
        // The navigation buttons are created before the page component is added, so it can find
        // them by name. The rows are handed over directly through page->rows.
        auto* page = go->AddComponent<ResultProfit>();
        for (int i = 0; i < slots; ++i) {
            auto* row = engine::GameObject::Create("Row" + std::to_string(i), go->transform());
            auto* content = engine::GameObject::Create("Content", row->transform());
            for (const char* t : {"NameText", "DescText", "ValueText"})
                engine::GameObject::Create(t, content->transform())->AddComponent<engine::Text>();
            engine::GameObject::Create("Active", row->transform())->AddComponent<engine::Image>();
            // The renderer is added last, once its texts and the "Active" image exist below the
            // row.
            page->rows.emplace_back(row->AddComponent<ResultItemRenderer>());
        }
        // Left inactive so that a test can prepare the settings, the racer and the ad first;
        // SetActive(true) then plays the part of Next.
        go->SetActive(false);
        return page;
    }
    /// The player finished `place` on a track with prize 50 and spent 1.4 s in the air.
    void FinishRace(int place) {
        auto racer = std::make_shared<Racer>(nullptr, "Player", 0, 1.0f);
        racer->finishPosition = place;
        racer->RacerAchievements = std::make_shared<RacerAchievements>();
        racer->RacerAchievements->SetAirTime(1.4f);
        velmora::ShareData::playerRacer = racer;
        // Prize 50 and 1.4 s of air time make place 3 worth 25 + 2 = 27 coins, the sum behind the
        // totals in the tests below.
        velmora::ShareData::loadedTrack = std::make_shared<Track>(MakeTrack(50));
    }
    static std::string Value(const ResultProfit* page, int slot) {
        return page->rows[static_cast<size_t>(slot)]->_valueText->text();
    }
    static std::string Name(const ResultProfit* page, int slot) {
        return page->rows[static_cast<size_t>(slot)]->_nameText->text();
    }
    // A transform the page did not find counts as not shown. Just the object's own flag is read,
    // so hidden parents make no difference.
    static bool Shown(const engine::Ref<engine::Transform>& t) { return t && t->gameObject()->activeSelf(); }
    void Seconds(float s) {
        // Adding 0.5 before the cast rounds to the nearest number of ticks; a quotient just under
        // 6 for 0.1 s would otherwise be cut to 5.
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i) world.Tick(kFrame);
    }
    void LoadRewardedAd() {
        velmora::AdMobDecorator::instance()->requestRewardedVideo();
        // Ad loading follows the ad network's own clock, which world.Tick does not stand in for
        // here, so it is moved on by exactly the scripted delay.
        engine::sdk::AdNetwork::Advance(engine::sdk::AdNetwork::script().loadDelay);
    }

    std::filesystem::path dataDir;
    engine::Engine world;
};

TEST_F(RewardsPageTest, TheLinesCountUpThenTheTotalThenTheButtonsAndTheWinningsArePendingOnce) {
    FinishRace(3);  // 25 for the place, 2 for the air time
    velmora::SettingManager::data().winning = 10;  // an earlier race not yet credited
    ResultProfit* page = MakePage(11);
    page->gameObject()->SetActive(true);
    Seconds(0.1f);
    // 10 from before plus 27 from this race. The sum is stored while the lines are still counting,
    // so it does not depend on the player waiting for the end.
    EXPECT_EQ(velmora::SettingManager::data().winning, 37);
    EXPECT_TRUE(velmora::SettingManager::data().tutorialRaceFinish);
    EXPECT_FALSE(Shown(page->_nextTransform));

    // Each slot takes 0.75 s to come up, so three slots and the count add up to 6.25 s.
    Seconds(0.75f * 3 + 4.0f);  // three slots, then every count has run its 4 s
    EXPECT_EQ(Name(page, 2), "Total");
    EXPECT_EQ(Value(page, 0), "25");
    EXPECT_EQ(Value(page, 1), "2");
    EXPECT_EQ(Value(page, 2), "37");
    EXPECT_EQ(page->rows[2]->_valueText->color(), ResultProfit::kTotalColor);
    // Slots beyond the total stay hidden.
    EXPECT_FALSE(page->rows[3]->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(page->_nextTransform));
    EXPECT_TRUE(Shown(page->_retireTransform));
    EXPECT_FALSE(Shown(page->_chargeTransform));
    EXPECT_FALSE(Shown(page->_adsTransform));

    // The battery is emptied while the page is open. The page notices within the next 1.1 s and
    // swaps Retire for Charge.
    velmora::SettingManager::data().charge = 0;
    Seconds(1.1f);
    EXPECT_FALSE(Shown(page->_retireTransform));
    EXPECT_TRUE(Shown(page->_chargeTransform));

    // Showing the page a second time must not pay again: another 27 coins would make 64.
    page->gameObject()->SetActive(false);
    page->gameObject()->SetActive(true);
    Seconds(0.1f);
    EXPECT_EQ(velmora::SettingManager::data().winning, 37);
}

// The shipped page, laid out on a 1920 x 1080 screen: as the lines come, every line shown so far lies inside
// the table while they fit, and once they outgrow it the table follows the newest, down to the total.
TEST_F(RewardsPageTest, OnTheShippedPageTheFilledLinesLieInsideTheTable) {
    // The registrations come before the template is loaded, since its components are built from
    // these content types.
    engine::RenderContent::Register();
    engine::UiContent::Register();
    engine::AudioContent::Register();
    velmora::FrameworkContent::Register();
    velmora::ServicesContent::Register();
    velmora::RaceScreensContent::Register();
    for (const char* id : {"win_place", "win_air_time", "win_best_lap", "win_targets", "win_near_miss_locomotive",
                           "win_crashes", "win_easy_driver", "win_collectable_caps", "win_collectable_caps_all",
                           "seconds"})
        Text(id, id);
    FinishRace(2);
    // Together with the place and the 1.4 s of air time from FinishRace, these statistics bring up
    // nine lines. That is enough to outgrow the table and make it scroll.
    auto& a = *velmora::ShareData::playerRacer->RacerAchievements;
    a.SetIsBestLap(true);
    a.SetHitCount(3);
    a.locomotiveNearMissCount = 1;
    a.SetCrashCount(1);
    a.SetIsEasyDriver(true);
    a.CollectableItemsCountAtRace = 5;
    a.SetCollectableItemsCount(5);
    engine::UiModule ui;
    world.AddModule(&ui);
    auto* canvas = engine::GameObject::Create("GameMenu");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = engine::Vector2(1920, 1080);
    auto prefab = engine::Resources::Load<engine::GameObject>("templates/RaceScreens/ResultProfit");
    ASSERT_NE(prefab, nullptr);
    auto* page = engine::Object::Instantiate(prefab.get(), canvas->transform())->GetComponent<ResultProfit>();
    auto* viewport = dynamic_cast<engine::RectTransform*>(page->transform()->Find("Table/Viewport"));
    ASSERT_NE(viewport, nullptr);
    page->gameObject()->SetActive(true);

    // True when the whole row lies within the viewport, with half a unit of slack on each side for
    // rounding in the layout.
    auto inside = [&](const ResultItemRenderer* row) {
        const engine::Rect v = viewport->worldRect();
        const engine::Rect r = row->GetComponent<engine::RectTransform>()->worldRect();
        return r.xMin() >= v.xMin() - 0.5f && r.xMax() <= v.xMax() + 0.5f && r.yMin() >= v.yMin() - 0.5f &&
               r.yMax() <= v.yMax() + 0.5f;
    };
    // Declared outside the loop because the count is checked again after it.
    size_t filled = 0;
    for (; filled < 10; ++filled) {
        SCOPED_TRACE(std::to_string(filled + 1) + " lines shown");
        // Waits up to 60 frames, one second, for the next row. A slot takes 0.75 s, so a row that
        // misses this limit is really absent and the assertion below ends the test.
        for (int frame = 0; frame < 60 && !page->rows[filled]->gameObject()->activeSelf(); ++frame) world.Tick(kFrame);
        ASSERT_TRUE(page->rows[filled]->gameObject()->activeSelf());
        Seconds(2 * kFrame);  // the page scrolls a frame after a line is filled
        EXPECT_TRUE(inside(page->rows[filled].get()));
        size_t seen = 0;
        for (size_t i = 0; i <= filled; ++i) seen += inside(page->rows[i].get()) ? 1 : 0;
        // Up to seven lines, all of them must be inside; after that at least seven. With four
        // lines shown all four are required, with ten shown seven are enough.
        EXPECT_GE(seen, std::min<size_t>(filled + 1, 7));
    }
    EXPECT_EQ(filled, 10u);  // nine lines and the total
    EXPECT_EQ(Name(page, 9), "Total");
    // The module lives on this test's stack while the engine belongs to the fixture, so it is
    // taken out before it goes out of scope.
    world.RemoveModule(&ui);
}

TEST_F(RewardsPageTest, TooFewLineSlotsStillLeadToTheButtons) {
    FinishRace(1);
    engine::LogCapture log;
    // The race needs three slots, for the place, the air time and the total, and gets one. The
    // page must log the shortage and still reach its buttons.
    ResultProfit* page = MakePage(1);
    page->gameObject()->SetActive(true);
    Seconds(0.75f + 2.0f);
    EXPECT_TRUE(Shown(page->_nextTransform));
    EXPECT_TRUE(log.contains("too few", engine::LogLevel::Error));
}

TEST_F(RewardsPageTest, AWatchedAdDoublesTheWinningsOnANewTotalLine) {
    FinishRace(3);
    velmora::SettingManager::data().winning = 10;
    // The ad is loaded before the page opens, so it is ready by the time the page decides whether
    // to offer the doubling.
    LoadRewardedAd();
    ResultProfit* page = MakePage(11);
    page->gameObject()->SetActive(true);
    Seconds(0.75f * 3 + 1.5f);
    ASSERT_TRUE(Shown(page->_doubleTransform));  // 37 coins: always offered

    page->doubleButtonClick();
    page->doubleButtonClick();  // ignored while the first waits for the sound to fade
    Seconds(0.6f);
    EXPECT_FALSE(Shown(page->_doubleTransform));
    auto& ad = engine::sdk::RewardBasedVideoAd::Instance();
    // The test raises the ad's events by hand: the reward first, then the closing.
    ad.OnAdRewarded.Invoke({"coins", 1});
    ad.OnAdClosed.Invoke();
    Seconds(4.5f);
    // The doubling covers the whole pending sum, including the 10 coins from earlier: 2 x 37 = 74.
    // Had the second click counted too, the sum would not stop there.
    EXPECT_EQ(velmora::SettingManager::data().winning, 74);
    EXPECT_EQ(Name(page, 3), "Total");
    EXPECT_EQ(page->rows[3]->_descText->text(), "Doubled");
    EXPECT_EQ(Value(page, 3), "74");
    // Four slots are used: place, air time, the first total and the doubled one, which is added
    // below the first and does not replace it.
    EXPECT_EQ(page->_index, 4);
}

TEST_F(RewardsPageTest, NextLeadsToTheDailyBonusOnlyForAWonSeasonsUntakenAward) {
    struct Case {
        bool won, awardTaken;
        const char* scene;
    };
    for (const Case c : {Case{false, false, "Garage"}, Case{true, true, "Garage"}, Case{true, false, "DailyBonus"}}) {
        SCOPED_TRACE(c.scene);
        FinishRace(2);
        auto season = std::make_shared<Cup>();
        season->isWin = c.won;
        season->IsAwardReceived = c.awardTaken;
        velmora::ShareData::curSeason = season;
        // The loader's scene is static and two cases in a row expect "Garage", so it is cleared
        // first. Otherwise the second case could pass on the first one's result. The type is set
        // to the one no case expects.
        velmora::Loader::LoadScene("", velmora::Loader::Type::Addressable);
        ResultProfit* page = MakePage(11);
        page->gameObject()->SetActive(true);
        // Next is pressed right after the page opens, before the lines have been counted.
        page->nextButtonClick();
        Seconds(0.5f);
        EXPECT_EQ(velmora::Loader::sceneName(), c.scene);
        EXPECT_EQ(velmora::Loader::sceneType(), velmora::Loader::Type::BuiltIn);
        // The cases share one engine, so the page is removed at once and cannot act on the next
        // case's ticks.
        engine::Object::DestroyImmediate(page->gameObject());
    }
}

TEST_F(RewardsPageTest, ReplayRestartsTheTrackOnlyWithABatteryChargeLeft) {
    struct Case {
        int charge;
        const char* scene;
        velmora::Loader::Type type;
    };
    // A replay loads the scene named by the loaded track, which FinishRace sets through MakeTrack.
    // An empty battery leads to the garage instead. The two cases expect different scenes, so the
    // loader needs no clearing between them.
    for (const Case c : {Case{1, "02-green_valley", velmora::Loader::Type::Addressable},
                         Case{0, "Garage", velmora::Loader::Type::BuiltIn}}) {
        SCOPED_TRACE(c.charge);
        FinishRace(2);
        velmora::SettingManager::data().charge = c.charge;
        ResultProfit* page = MakePage(11);
        page->gameObject()->SetActive(true);
        page->replayButtonClick();
        Seconds(0.5f);
        EXPECT_EQ(velmora::Loader::sceneName(), c.scene);
        EXPECT_EQ(velmora::Loader::sceneType(), c.type);
        engine::Object::DestroyImmediate(page->gameObject());
    }
}

/// The standings page with its share card, as the race menu holds it.
ResultTable* MakeStandings() {
    auto* go = engine::GameObject::Create("ResultTable");
    auto* navigation = engine::GameObject::Create("Navigation", go->transform());
    for (const char* b : {"TwitterButton", "EveryplayButton", "NextButton"}) engine::GameObject::Create(b, navigation->transform());
    auto* share = engine::GameObject::Create("ShareButton", navigation->transform());
    auto* preview = engine::GameObject::Create("Preview", share->transform());
    auto* card = engine::GameObject::Create("ShareItemRenderer", preview->transform());
    card->AddComponent<engine::RectTransform>();
    card->AddComponent<engine::RawImage>();
    card->AddComponent<WinnerShareItemRenderer>();
    // The card starts hidden; setItem is what shows it.
    card->SetActive(false);
    // Added last, when the buttons and the card already exist below the page.
    return go->AddComponent<ResultTable>();
}

TEST_F(RewardsPageTest, SharingAttachesThisRacesPictureOrNoneAtAll) {
    ResultTable* standings = MakeStandings();
    // A few frames let the page start and find its card, which the assertion below relies on.
    Seconds(0.1f);
    WinnerShareItemRenderer* card = standings->_itemRenderer.get();
    ASSERT_NE(card, nullptr);
    auto snapshot = std::make_shared<velmora::ScreenshotData>(8, 4);
    snapshot->text = "I came in at number 2 on Green Valley in Velmora!";
    card->setItem(snapshot);

    standings->tweetButtonClick();
    ASSERT_EQ(engine::sdk::ShareSheet::requests().size(), 1u);
    // This reference is read only before the second click, which adds a request and may move the
    // stored ones.
    const auto& first = engine::sdk::ShareSheet::requests()[0];
    EXPECT_EQ(first.text, snapshot->text);
    EXPECT_EQ(first.file, velmora::ShareScreenShot::path());
    EXPECT_TRUE(engine::FileSystem::Exists(first.file));
    EXPECT_EQ(first.excludedOptions, std::vector<std::string>{"MESSAGE"});

    // A card without a picture must not send the last race's file along.
    card->_image->texture = nullptr;
    standings->tweetButtonClick();
    ASSERT_EQ(engine::sdk::ShareSheet::requests().size(), 2u);
    EXPECT_EQ(engine::sdk::ShareSheet::requests()[1].file, "");
    EXPECT_EQ(engine::sdk::ShareSheet::requests()[1].text, snapshot->text);
    // The first share wrote the file; sharing without a picture removes it, so the old picture
    // cannot be picked up later.
    EXPECT_FALSE(engine::FileSystem::Exists(velmora::ShareScreenShot::path()));
}

TEST_F(RewardsPageTest, TheCardFadesInOverASecondWhileSpringingToItsRestingPlace) {
    ResultTable* standings = MakeStandings();
    Seconds(1.3f);  // the share button that holds the card is up
    ASSERT_TRUE(standings->_shareTransform->gameObject()->activeSelf());
    WinnerShareItemRenderer* card = standings->_itemRenderer.get();
    // Starts the card far below its resting place at -110, so the spring has a distance to cover.
    card->_rectTransform->SetAnchoredPosition({0.0f, -600.0f});
    card->setItem(std::make_shared<velmora::ScreenshotData>(8, 4));
    EXPECT_TRUE(card->gameObject()->activeSelf());
    // No tick has run since setItem, so the picture must be fully transparent already and cannot
    // flash up for a frame.
    EXPECT_EQ(card->_image->color().a, 0.0f);
    Seconds(0.5f);
    // The fade is linear, so half a second gives half the opacity. The tolerance of 0.03 is a
    // little under two frames.
    EXPECT_NEAR(card->_image->color().a, 0.5f, 0.03f);
    Seconds(0.6f);
    // 1.1 s have passed and the fade stops at exactly 1, without overshooting.
    EXPECT_EQ(card->_image->color().a, 1.0f);
    Seconds(3.0f);
    // The spring takes longer than the fade, so its end is checked about 4.1 s after setItem.
    EXPECT_NEAR(card->_rectTransform->anchoredPosition().y, -110.0f, 0.5f);
}

TEST_F(RewardsPageTest, TheRacePictureOfAGeneratedTrackShowsVehiclePositionAndTimeOnly) {
    Text("share_table_vehicle", "Vehicle");
    Text("share_table_position", "Position");
    auto* rig = engine::GameObject::Create("WinnerPaparazzo");
    auto* camera = engine::GameObject::Create("Camera", rig->transform());
    camera->AddComponent<engine::Camera>();
    // The camera, and the share menu below it, stay off until the controller is activated.
    camera->SetActive(false);
    // The inner calls run first, which builds the path Camera/ShareMenu/SafeFrame/Table from the
    // outside in.
    auto* table = engine::GameObject::Create("Table",
                                             engine::GameObject::Create("SafeFrame",
                                                                        engine::GameObject::Create("ShareMenu", camera->transform())->transform())
                                                 ->transform());
    for (int i = 0; i < 5; ++i) {
        auto* row = engine::GameObject::Create("Row" + std::to_string(i), table->transform());
        for (const char* part : {"Caption", "Value"}) {
            auto* p = engine::GameObject::Create(part, row->transform());
            engine::GameObject::Create("Text", p->transform())->AddComponent<engine::Text>();
        }
        // Added after the caption and value texts, so they are there for the renderer to find.
        row->AddComponent<WinnerPreviewItemRenderer>();
    }
    auto* controller = rig->AddComponent<WinnerPaparazzoController>();
    auto racer = std::make_shared<Racer>(nullptr, "Player", 0, 1.0f);
    // The two positions differ on purpose: the table must show 4, and a 3 would mean that the
    // finishing position was used.
    racer->racePosition = 4;
    racer->finishPosition = 3;
    racer->allRaceTime = 83.5f;
    velmora::ShareData::playerRacer = racer;

    // The race screens reach the rig by name with the three values on separate lines.
    ASSERT_TRUE(controller->CallMethod("activate", "\nshare text\nTrue"));
    auto rows = controller->tableRows();
    ASSERT_EQ(rows.size(), 5u);
    // Of the five rows the middle three are used here; the first and the last are hidden.
    EXPECT_FALSE(rows[0]->gameObject()->activeSelf());
    EXPECT_FALSE(rows[4]->gameObject()->activeSelf());
    auto text = [](WinnerPreviewItemRenderer* row, const char* part) {
        return row->transform()->Find(std::string(part) + "/Text")->gameObject()->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(text(rows[1], "Caption"), "Vehicle");
    EXPECT_EQ(text(rows[2], "Caption"), "Position");
    EXPECT_EQ(text(rows[2], "Value"), "4");  // the last ranked position, as in the share text
    // 83.5 s is 1 minute, 23 seconds and 50 hundredths.
    EXPECT_EQ(text(rows[3], "Value"), "01:23:50");
}

}  // namespace
