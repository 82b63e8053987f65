/*
 * Checks how the authored campaign is read, how a save is merged into it, and how tracks, cups and
 * medals are looked up and counted. The tests start from the fixture content, and those that need
 * progress pass Progress() to SetSaveData. The expected numbers depend on that fixture: one
 * campaign with two cups, season_a and season_b, and five tracks in all.
 */
#include "DataTestSupport.h"
#include "data/DataManager.h"

using namespace datatest;

namespace {

class CampaignTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        engine::Resources::SetRoot(FixtureRoot());
    }

    static Save Progress() {
        Save save;
        save.version = "1.1";
        save.progressCup = 1;
        save.progressTrack = 1;
        // The finishing places 1, 2 and 4 decide the medal counts expected below; a fourth place
        // earns none.
        save.tracks = {{"01-tutorial", 40.0f, 120.0f, 1, false, {}},
                       {"a2", 39.0f, 95.5f, 2, true, {3, 8}},
                       {"a3", 38.0f, 110.0f, 4, false, {}}};
        save.seasons = {{"season_b", true, false, true}};
        return save;
    }
};

}  // namespace

TEST_F(CampaignTest, TheAssetReadsCarNamesAndKeepsDefaultsForOmittedFields) {
    auto db = DataManager::Authored();
    ASSERT_EQ(db->compaings.size(), 1u);
    const auto& a = db->compaings[0]->cups[0];
    EXPECT_EQ(a->carsPrize, (std::vector<EnumCar>{EnumCar::Tractor, EnumCar::Cart}));
    EXPECT_EQ(a->tracks[1]->spawns[0]->spawnCar, EnumCar::Buggy);
    EXPECT_FLOAT_EQ(a->tracks[1]->spawns[0]->aiDifficult, 1.0f);
    EXPECT_EQ(a->tracks[2]->carsPrize, (std::vector<EnumCar>{EnumCar::Police}));
    EXPECT_FLOAT_EQ(a->traction, 1.0f);
    EXPECT_FLOAT_EQ(a->viscosity, 3.0f);
    EXPECT_EQ(a->aiCheatFactor, engine::Vector3(350, 0.8f, 1.25f));
    EXPECT_EQ(a->RoadTintColor, engine::Color(0.3922f, 0.7127f, 0.7843f, 1));
    EXPECT_EQ(a->tracks[0]->lapsCount, 3);

    const auto themes = DataManager::GetQuikeRaceData();
    ASSERT_EQ(themes.size(), 2u);
    EXPECT_EQ(themes[0].СashPrize, 150);
    EXPECT_EQ(themes[1].СashPrize, 100);
    EXPECT_EQ(themes[1].AiCheatFactor, engine::Vector3(200, 0.55f, 1.3f));
}

TEST_F(CampaignTest, AnUnknownCarInTheAssetIsAnErrorNotAGuess) {
    // Tractr is misspelt on purpose: one unknown car leaves the whole campaign list empty, and the
    // log names the exact place of the value.
    UseContent("DB.json", R"({"compaings":[{"name":"c","carsPrize":["Tractr"]}]})");
    EXPECT_TRUE(DataManager::GetCompaings().empty());
    EXPECT_TRUE(log.contains("compaings[0].carsPrize[0]': unknown car 'Tractr'", engine::LogLevel::Error));
}

TEST_F(CampaignTest, TheSaveMergesIntoFreshCopiesOfTheAuthoredCampaign) {
    CompaingControl& cc = CompaingControl::Instance();
    cc.SetSaveData(Progress());

    auto a2 = cc.GetTrackByNum(0, 0, 1);
    EXPECT_FLOAT_EQ(a2->bestRaceTime, 95.5f);
    EXPECT_FLOAT_EQ(a2->bestLapTime, 39.0f);
    EXPECT_FALSE(a2->isLocked);
    EXPECT_TRUE(a2->collectAllItems);
    EXPECT_EQ(a2->opponents, (std::vector<int>{3, 8}));
    EXPECT_TRUE(cc.GetTrackByNum(0, 1, 0)->isLocked);
    auto b = cc.GetCupByNum(0, 1);
    EXPECT_TRUE(b->isWin);
    EXPECT_TRUE(b->IsAwardCarReceived);
    EXPECT_TRUE(b->isLocked);
    EXPECT_EQ(cc.GetCompaingByNum(0)->curCup, 1);
    EXPECT_EQ(cc.GetCompaingByNum(0)->curTrack, 1);

    // These edits go to the live merged objects; the empty save that follows has to drop them,
    // which shows that merging starts from fresh copies and not from the edited ones.
    a2->finishPosition = 1;
    b->cashPrize = 99999;
    cc.SetSaveData(Save{});
    EXPECT_EQ(cc.GetTrackByNum(0, 0, 1)->finishPosition, 0);
    EXPECT_TRUE(cc.GetTrackByNum(0, 0, 1)->isLocked);
    EXPECT_EQ(cc.GetCupByNum(0, 1)->cashPrize, 0);
    EXPECT_FALSE(cc.GetCupByNum(0, 1)->isWin);
}

TEST_F(CampaignTest, MedalPointsCountUpToAndIncludingTheNamedTrack) {
    CompaingControl& cc = CompaingControl::Instance();
    cc.SetSaveData(Progress());
    struct Case {
        const char* upTo;
        int gold, silver, copper, collection;
    };
    // A first place counts as gold, silver and copper, a second as silver and copper. Up to a3
    // that gives 1, 2 and 2, plus 1 collection for a2. An unknown name gives the same totals here
    // and logs a warning.
    for (const auto& c : {Case{"01-tutorial", 1, 1, 1, 0}, Case{"a3", 1, 2, 2, 1}, Case{"nowhere", 1, 2, 2, 1}}) {
        int g = -1, s = -1, cu = -1, col = -1;
        cc.GetWinCups(c.upTo, g, s, cu, col);
        EXPECT_EQ(std::vector<int>({g, s, cu, col}), std::vector<int>({c.gold, c.silver, c.copper, c.collection}))
            << c.upTo;
    }
    // 1 + 2 + 2 + 1 = 6: the collection counts as well.
    EXPECT_EQ(cc.GetNumberWonCups("a3"), 6);
    EXPECT_TRUE(log.contains("Didn't find track: 'nowhere'.", engine::LogLevel::Warning));
}

TEST_F(CampaignTest, LookupsByNameAndIndex) {
    CompaingControl& cc = CompaingControl::Instance();
    std::shared_ptr<Cup> cup;
    int index = -1;
    // The name a3 misses but a3_scene hits. The index counts from 1 across cups, a3 giving 3 and
    // b1 giving 4; a miss gives 5, the number of tracks, so the null result is the sign to test
    // for.
    EXPECT_EQ(cc.GetTrackByName("a3", cup, index), nullptr);
    EXPECT_EQ(index, 5);
    EXPECT_EQ(cup, nullptr);
    auto a3 = cc.GetTrackByName("a3_scene", cup, index);
    ASSERT_TRUE(a3);
    EXPECT_EQ(a3->name, "a3");
    EXPECT_EQ(cup->name, "season_a");
    EXPECT_EQ(index, 3);
    EXPECT_EQ(cc.GetTrackByName("b1", index)->name, "b1");
    EXPECT_EQ(index, 4);

    // Here the index counts from 0 within the cup, and a miss gives the cup's track count, 3.
    EXPECT_EQ(cc.GetNumByName("a2", *cc.GetCupByNum(0, 0)), 1);
    EXPECT_EQ(cc.GetNumByName("b1", *cc.GetCupByNum(0, 0)), 3);
    EXPECT_EQ(cc.GetAllTracks().size(), 5u);
    EXPECT_THROW(cc.GetCupByNum(0, 2), std::out_of_range);
    EXPECT_THROW(cc.GetTrackByNum(1, 0, 0), std::out_of_range);
    EXPECT_THROW(cc.GetTrackByNum(0, 0, -1), std::out_of_range);

    EXPECT_TRUE(cc.IsAllCupTracksUnlocked(*cc.GetCupByNum(0, 1)));
    EXPECT_FALSE(cc.IsAllCupTracksUnlocked(*cc.GetCupByNum(0, 0)));
    EXPECT_FALSE(cc.IsAllCupsWon());
    // Wins set through the returned pointer are seen by the next check, as the lookups hand out
    // the live objects.
    for (const auto& c : cc.GetCompaingByNum(0)->cups) c->isWin = true;
    EXPECT_TRUE(cc.IsAllCupsWon());
}

TEST_F(CampaignTest, CopiesAreDeepAndDropTheCollectionFlag) {
    Track t;
    t.name = "x";
    t.collectAllItems = true;
    t.spawns.push_back(std::make_shared<Spawn>());
    t.opponents = {1, 2};
    auto copy = t.Clone();
    EXPECT_FALSE(copy->collectAllItems);
    EXPECT_NE(copy->spawns[0], t.spawns[0]);
    copy->opponents[0] = 9;
    EXPECT_EQ(t.opponents[0], 1);

    auto first = DataManager::GetCompaings();
    // Renaming in one result must not show in the next, so GetCompaings has to hand out a new copy
    // each time.
    first[0]->cups[0]->tracks[0]->name = "changed";
    EXPECT_EQ(DataManager::GetCompaings()[0]->cups[0]->tracks[0]->name, "01-tutorial");
}
