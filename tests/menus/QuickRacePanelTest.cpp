// The quick-race panel of the shipped garage: the theme carousel, its availability by career season, the
// tiles' fade-in, and Start through the hand-over to the loader.
#include "GaragePagesFixture.h"

#include <cmath>

#include "data/GameMode.h"
#include "data/Loader.h"
#include "data/ShareData.h"
#include "data/Track.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/locale/LocaleManager.h"
#include "menus/GameModePanel.h"
#include "menus/GarageView.h"
#include "menus/QuickRaceItemRenderer.h"
#include "menus/QuickRaceListView.h"
#include "menus/QuickRaceView.h"

using namespace pages_test;
using velmora::QuickRaceItemRenderer;
using velmora::QuickRaceListView;
using velmora::QuickRaceView;

namespace {

const std::string kPage = "QuickRacePage";
// The order matters: a theme's position here is its tile's index in the carousel, and a theme
// opens by season once the season number reaches that index. The same string is also the locale
// key for the title and the scene name handed to the loader.
const char* const kThemes[] = {"01-beginners", "02-derby", "03-twenty_century", "04-winter_olympics", "05-paris_dakar"};

class QuickRacePanelTest : public GaragePagesTest {
protected:
    /// The garage after a first race, with the player in career season `season`, the quick-race panel opened
    /// the player's way: the mode card, then the race button.
    void OpenPanel(int season) {
        // The car and the season have to be in the save before Load(), because the tiles settle
        // their availability from it as the panel is built.
        OwnFirstCar();
        auto save = ::GameSaver::GameSave();
        save->progressCup = season;
        ::GameSaver::SaveGame(false);
        velmora::SettingManager::data().tutorialRaceFinish = true;
        Load();
        Menu()->gameMode()->itemClick("QuickRace");
        Seconds(0.3f);
        Menu()->navigationBar()->Race();
        Frames(2);  // the carousel builds before its first frame
    }
    static QuickRaceView* Page() { return Menu()->quickRacePanel(); }
    static QuickRaceListView* List() { return Page()->_quickRaceList.get(); }
    // The index must be below the number of tiles built, so tests that loop over the tiles assert
    // the count first.
    static QuickRaceItemRenderer* Tile(int i) { return List()->itemRenderers()[i].get(); }
    static std::string Title() { return Text("TopBar/CarName"); }
    // Expected titles come from the locale lookup keyed by theme name, so the tests don't depend
    // on the wording of a translation.
    static std::string ThemeText(int i) { return cobrill::LocaleManager::getString(kThemes[i], true); }
};

// One case: the season written to the save and the expected state of each tile. The test reads
// open[0] to open[4], so the vector needs five entries.
struct Availability {
    int season;
    std::vector<bool> open;
};

class QuickRaceAvailabilityTest : public QuickRacePanelTest, public ::testing::WithParamInterface<Availability> {};

TEST_P(QuickRaceAvailabilityTest, ThemesOpenWithTheCareerSeasons) {
    const Availability& c = GetParam();
    OpenPanel(c.season);
    ASSERT_TRUE(Page()->isOpened());
    // A fatal check, because the loop below indexes the tiles and would read past the end of a
    // shorter list.
    ASSERT_EQ(List()->itemRenderers().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        QuickRaceItemRenderer* tile = Tile(i);
        EXPECT_EQ(tile->seasonName(), kThemes[i]);
        EXPECT_EQ(tile->gameObject()->name(), "Item_" + std::to_string(i));
        EXPECT_EQ(tile->transform()->parent()->name(), "CarouselList");
        EXPECT_EQ(tile->isAvailable(), c.open[i]);
        // The lock mark and its hint show exactly on closed themes.
        EXPECT_EQ(tile->_lock->activeSelf(), !c.open[i]);
        EXPECT_EQ(tile->_text->gameObject()->activeSelf(), !c.open[i]);
    }
    // The live tiles are the Item_0 to Item_4 objects under CarouselList; this separate object
    // must stay hidden, or it would show as an extra tile.
    EXPECT_FALSE(Active(kPage + "/QuickRaceList/QuickRaceTile"));
    // A fresh panel selects theme 0, which is open in every season listed, so Start is enabled
    // from the beginning.
    EXPECT_EQ(List()->selectedIndex(), 0);
    EXPECT_EQ(Title(), ThemeText(0));
    EXPECT_TRUE(Page()->_startButton->interactable());
}

// Theme i is open when i is at most the season: season 2 opens 0, 1 and 2 and leaves 3 and 4
// closed.
INSTANTIATE_TEST_SUITE_P(Seasons, QuickRaceAvailabilityTest,
                         ::testing::Values(Availability{0, {true, false, false, false, false}},
                                           Availability{2, {true, true, true, false, false}},
                                           Availability{4, {true, true, true, true, true}}));

TEST_F(QuickRacePanelTest, TheThemePastTheLastSeasonOpensOnceTheWholeCampaignIsWon) {
    // Four seasons stop the season counter at 3: the fifth theme would never open by it.
    EXPECT_FALSE(QuickRaceListView::ThemeAvailable(4, 3, 4, false));
    // The arguments are theme index, current season, number of seasons and whether the campaign is
    // won. The win matters for theme 4 of a four-season campaign, whose index lies past the last
    // season, 3.
    EXPECT_TRUE(QuickRaceListView::ThemeAvailable(4, 3, 4, true));
    EXPECT_TRUE(QuickRaceListView::ThemeAvailable(3, 3, 4, false));
    EXPECT_FALSE(QuickRaceListView::ThemeAvailable(2, 1, 4, true)) << "a theme inside the campaign waits for its season";
    OwnFirstCar();
    auto save = ::GameSaver::GameSave();
    // Records a win under the name of each cup in the first campaign, so the panel has to work out
    // the finished campaign from the save itself.
    for (const auto& cup : CompaingControl::Instance().GetCompaingByNum(0)->cups) {
        SeasonSaver won;
        won.name = cup->name;
        won.isWin = true;
        save->seasons.push_back(won);
    }
    // By the counter alone, 3 opens themes 0 to 3, so tile 4 can be open below only through the
    // recorded wins.
    save->progressCup = 3;
    ::GameSaver::SaveGame(false);
    ::GameSaver::LoadGame();
    velmora::SettingManager::data().tutorialRaceFinish = true;
    Load();
    Menu()->gameMode()->itemClick("QuickRace");
    Seconds(0.3f);
    Menu()->navigationBar()->Race();
    Frames(2);
    ASSERT_EQ(List()->itemRenderers().size(), 5u);
    EXPECT_TRUE(Tile(4)->isAvailable()) << kThemes[4] << " can be raced after the campaign";
}

TEST_F(QuickRacePanelTest, SelectionStopsAtTheEndsAndRestartsTheInputDelay) {
    OpenPanel(1);
    engine::Button* start = Page()->_startButton.get();
    // Longer than the one-second delay, so an exact zero shows that the countdown stops there and
    // doesn't go negative.
    Seconds(1.1f);
    EXPECT_EQ(List()->inputDelay(), 0.0f);

    Page()->nextButtonClick();
    EXPECT_EQ(List()->selectedIndex(), 1);
    EXPECT_FLOAT_EQ(List()->inputDelay(), 1.0f);
    EXPECT_TRUE(Tile(1)->selected());
    EXPECT_FALSE(Tile(0)->selected());
    EXPECT_EQ(Title(), ThemeText(1));
    EXPECT_TRUE(start->interactable());
    Seconds(0.5f);
    EXPECT_NEAR(List()->inputDelay(), 0.5f, 0.02f);

    // The delay still has about half a second to run, yet the press moves the selection: the
    // countdown doesn't block these buttons.
    Page()->nextButtonClick();  // a closed theme: no start
    EXPECT_EQ(List()->selectedIndex(), 2);
    EXPECT_FALSE(start->interactable());
    // From index 2, three presses give 3, 4 and 4 again.
    for (int i = 0; i < 3; ++i) Page()->nextButtonClick();
    EXPECT_EQ(List()->selectedIndex(), 4);  // no wrap-around

    // A click on the selected tile changes nothing; on another one it selects that one.
    List()->onItemRendererClick(Tile(4));
    EXPECT_EQ(List()->selectedIndex(), 4);
    Tile(0)->onClick();
    EXPECT_EQ(List()->selectedIndex(), 0);
    EXPECT_TRUE(start->interactable());
    // Already at the first tile, so the index stays 0, but the press still counts in the tally
    // below: two clicks while opening the panel, five on next (1 + 1 + 3) and this one. The tile
    // clicks add none.
    Page()->prevButtonClick();
    EXPECT_EQ(List()->selectedIndex(), 0);
    // Every button press sounds, also those at the ends.
    EXPECT_EQ(Plays("ButtonClick"), 2 + 5 + 1);
}

TEST_F(QuickRacePanelTest, TheSelectedTileTurnsToTheFrontAndDrawsOnTop) {
    OpenPanel(4);
    Page()->nextButtonClick();
    Page()->nextButtonClick();
    // Time for the carousel to finish turning; the angles and positions below hold only at rest.
    Seconds(3.0f);
    const float pi = 3.14159265f;
    EXPECT_NEAR(List()->sectorAngle(), pi / 5.0f, 1e-6f);
    // Tiles sit one sector, pi/5, apart, so tile 2 comes to the front at -(2 * pi/5 + pi/2), about
    // -2.827.
    EXPECT_NEAR(List()->scroll(), -(2.0f * pi / 5.0f + pi / 2.0f), 1e-3f);
    QuickRaceItemRenderer* front = Tile(2);
    EXPECT_NEAR(front->transform()->localScale().x, 0.9f + 0.1f, 1e-3f);
    EXPECT_NEAR(front->rectTransform()->anchoredPosition().x, 0.0f, 1.0f);
    // Neighbours sit symmetrically and smaller; the front tile is the last sibling.
    EXPECT_NEAR(Tile(1)->rectTransform()->anchoredPosition().x, -Tile(3)->rectTransform()->anchoredPosition().x, 1.0f);
    // One sector off the front, the cosine is about 0.809, which gives an order of about 0.757.
    EXPECT_NEAR(Tile(1)->orderInLayer, 0.75f * std::cos(pi / 5.0f) + 0.15f, 1e-3f);
    // Tile 2 is now the last of five siblings, so child order doesn't follow tile index; reach
    // tiles through the list.
    EXPECT_EQ(front->transform()->GetSiblingIndex(), 4);
}

TEST_F(QuickRacePanelTest, OpenTilesFadeToFullColourAndClosedOnesStayGreyedOut) {
    OpenPanel(0);
    engine::Image* openIcon = Tile(0)->_icon.get();
    engine::Image* closedIcon = Tile(1)->_icon.get();
    EXPECT_FLOAT_EQ(closedIcon->GetMaterialFloat("_EffectAmount"), QuickRaceItemRenderer::kLockedEffect);
    // Not compared with zero, because opening the panel has already run two frames of the fade.
    EXPECT_LT(Tile(0)->saturation(), 0.2f);
    Seconds(0.5f);
    EXPECT_NEAR(Tile(0)->saturation(), 0.5f, 0.05f);
    // About 1.2 seconds in total at roughly one unit per second, so exactly 1 shows that the fade
    // is capped.
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(Tile(0)->saturation(), 1.0f);
    EXPECT_FLOAT_EQ(openIcon->GetMaterialFloat("_Saturation"), 1.0f);
    // A closed tile never leaves its starting value, so its images keep the greyed-out look.
    EXPECT_FLOAT_EQ(Tile(1)->saturation(), -1.0f);
    EXPECT_FALSE(Tile(1)->gameObject()->GetComponent<engine::Image>()->HasMaterialFloat("_Saturation"));
    // The theme pictures arrive as addressable sprites.
    EXPECT_TRUE(openIcon->gameObject()->activeSelf());
    EXPECT_NE(openIcon->sprite(), nullptr);
}

TEST_F(QuickRacePanelTest, StartHandsTheThemeOverAndLoadsItThroughTheLoader) {
    OpenPanel(2);
    Page()->nextButtonClick();
    Page()->nextButtonClick();
    // The shared race data is checked with no frame in between, so this call must fill it before
    // returning; the loader's scene is checked only after 0.6 seconds.
    Page()->StartGeneratedTrack();
    const auto track = velmora::ShareData::loadedTrack;
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->scene_name, "03-twenty_century");
    EXPECT_EQ(track->lapsCount, 1);
    EXPECT_TRUE(velmora::ShareData::IsGeneratedTrack);
    EXPECT_EQ(velmora::ShareData::Seed, -1);
    EXPECT_EQ(track->spawns.size(), 5u);
    EXPECT_EQ(velmora::ShareData::gameMode, velmora::GameMode::QuickRace);
    EXPECT_EQ(velmora::ShareData::curPlayerCar, "FormulaOne");
    Seconds(0.6f);
    EXPECT_EQ(velmora::Loader::sceneName(), "03-twenty_century");
    EXPECT_EQ(velmora::Loader::sceneType(), velmora::Loader::Type::Addressable);
}

}  // namespace
