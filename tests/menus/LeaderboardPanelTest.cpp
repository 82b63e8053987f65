// The friends' leaderboard page of the shipped garage: connect page, ranking by medals, podium and rows.
#include "GaragePagesFixture.h"

#include "engine/platform/FileSystem.h"
#include "menus/CompetitorItemRenderer.h"
#include "menus/LeaderboardPanel.h"
#include "services/backend/ProgressCollection.h"

using namespace pages_test;
using velmora::FBDataManager;
using velmora::ProgressData;

namespace {

const std::string kBoard = "CareerPage/LeaderboardPanel";
// Must stay below kBoard: namespace-scope objects in one source file are initialised in the order
// of their definition, and this one copies kBoard's value.
const std::string kRows = kBoard + "/CompetitorPanel/Viewport/Content";

class LeaderboardPanelTest : public GaragePagesTest {
protected:
    // Puts the whole login state in place before the page is activated, so the panel's first
    // showing already sees it. With loggedIn false the social side is left untouched.
    void ShowBoard(bool loggedIn) {
        OwnFirstCar();
        Load();
        if (loggedIn) {
            engine::sdk::SocialNetwork::Init(nullptr, nullptr);
            Frames(1);
            nlohmann::json user = {{"id", "me-1"}, {"first_name", "Ada"}};
            // The same user goes into the stored file and into FBDataManager below, so both
            // sources agree on who the player is.
            engine::FileSystem::WriteAllText(engine::FileSystem::DataPath("social.json"),
                                             nlohmann::json{{"user", user}, {"friends", nlohmann::json::array()}}.dump());
            engine::sdk::SocialNetwork::SetLoggedIn(true);
            FBDataManager::instance().user = std::make_shared<velmora::SocialUserData>(user);
        }
        // The parent page goes first: the board counts as showing only once the page that holds it
        // is active too.
        Object("CareerPage")->SetActive(true);
        Object(kBoard)->SetActive(true);
        Frames(1);
    }
    /// Friends with their first names, then their standings from the backend.
    static void Arrive(const std::vector<std::pair<std::string, ProgressData>>& friends) {
        std::vector<nlohmann::json> records;
        auto reply = std::make_shared<velmora::ProgressCollection>();
        // The list is held optionally; it has to be created before the push_back calls below, and
        // an empty friends argument still gives a present, empty list.
        reply->friends.emplace();
        for (const auto& [name, progress] : friends) {
            // The shared id joins the two halves: the name comes from this record, the medals from
            // the standing.
            records.push_back({{"id", progress.id}, {"first_name", name}});
            reply->friends->push_back(progress);
        }
        // Stored before the callback runs, because the reply itself carries ids and no names.
        FBDataManager::friendList = records;
        FBDataManager::instance().getScoreRequestCallback(reply);
    }
    static std::vector<std::string> Podium() {
        std::vector<std::string> names;
        for (int i = 1; i <= 3; ++i) names.push_back(Text(kBoard + "/WinnerPanel/Place_" + std::to_string(i) + "/Name"));
        return names;
    }
    /// Name and position of every shown row, in list order; "invite" for the invite row, which stays hidden.
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (engine::Transform* child : Object(kRows)->transform()->children()) {
            // Tested before the active check below, so the invite row is reported with its place
            // in the list even while hidden.
            if (child->name() == "InviteItemRenderer") {
                rows.push_back(child->gameObject()->activeSelf() ? "invite shown" : "invite");
                continue;
            }
            // Hidden children, such as an inactive row template, are not part of what the player
            // sees.
            if (!child->gameObject()->activeSelf()) continue;
            auto* item = child->GetComponent<velmora::CompetitorItemRenderer>();
            rows.push_back(item->userPositionText->text() + " " + item->userNameText->text());
        }
        return rows;
    }
};

// The second constructor argument is the same for every friend, so their order can come only from
// medals and collectables.
ProgressData Standing(const std::string& id, int gold, int silver, int copper, int collectable) {
    return ProgressData(id, 1, gold, silver, copper, collectable);
}

TEST_F(LeaderboardPanelTest, NotLoggedInShowsTheConnectPageAndAnEmptyPodium) {
    ShowBoard(false);
    EXPECT_TRUE(Active(kBoard + "/ConnectPanel"));
    EXPECT_FALSE(Active(kBoard + "/CompetitorPanel"));
    EXPECT_EQ(Podium(), (std::vector<std::string>{"", "", ""}));
    // The row template itself must stay hidden, or an unfilled row would show in the list.
    EXPECT_FALSE(Active(kRows + "/ItemRenderer"));
}

TEST_F(LeaderboardPanelTest, LoggedInBeforeTheStandingsArriveShowsAnEmptyList) {
    ShowBoard(true);
    EXPECT_FALSE(Active(kBoard + "/ConnectPanel"));
    EXPECT_TRUE(Active(kBoard + "/CompetitorPanel"));
    EXPECT_EQ(Podium(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Rows(), std::vector<std::string>{"invite"});
}

// With two entries both fit on the podium: Bea has 9, Ada 0. The third place stays blank and the
// list below gets no rows.
TEST_F(LeaderboardPanelTest, OneFriendAndThePlayerStandOnThePodiumInScoreOrder) {
    ShowBoard(true);
    Arrive({{"Bea", Standing("f-1", 1, 1, 1, 0)}});  // one first place: 9
    Frames(1);
    EXPECT_EQ(Podium(), (std::vector<std::string>{"Bea", "Ada", ""}));
    EXPECT_EQ(Rows(), std::vector<std::string>{"invite"});
}

// The friends arrive unsorted as 9, 15, 20, 1 and the player adds 0. Sorted that is 20, 15, 9 for
// the podium, then 1 and 0 as positions 4 and 5.
TEST_F(LeaderboardPanelTest, FiveEntriesFillThePodiumAndNumberTheRestFromFourAcrossRefreshes) {
    ShowBoard(true);
    const std::vector<std::pair<std::string, ProgressData>> friends = {
        {"Cid", Standing("f-1", 1, 1, 1, 0)},   // 9
        {"Dot", Standing("f-2", 0, 3, 3, 0)},   // three second places: 15
        {"Eve", Standing("f-3", 5, 0, 0, 0)},   // 20
        {"Fay", Standing("f-4", 0, 0, 0, 1)}};  // 1; the player has no medals: 0
    Arrive(friends);
    Frames(1);
    EXPECT_EQ(Podium(), (std::vector<std::string>{"Eve", "Dot", "Cid"}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"4 Fay", "5 Ada", "invite"}));

    // New standings and a new showing rebuild the list: no duplicate rows, the invite row stays last.
    Arrive(friends);
    Frames(1);
    Object(kBoard)->SetActive(false);
    Object(kBoard)->SetActive(true);
    Frames(1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"4 Fay", "5 Ada", "invite"}));
}

TEST_F(LeaderboardPanelTest, ThePlayersOwnStandingCountsTheSavedMedalsUpToHisTrack) {
    OwnFirstCar();
    auto save = GameSaver::GameSave();
    const auto& first = CompaingControl::Instance().GetCupByNum(0, 0);
    // Both tracks of the first cup are read by index below, so a shorter cup has to end the test
    // here.
    ASSERT_GE(first->tracks.size(), 2u);
    TrackSaver won;
    won.name = first->tracks[0]->name;
    won.finishPosition = 1;
    TrackSaver second;
    second.name = first->tracks[1]->name;
    second.finishPosition = 2;
    save->tracks = {won, second};
    // Counted from zero, while the standing counts from one: index 1 comes out as track 2.
    save->progressTrack = 1;
    GameSaver::SaveGame(false);
    // Reading the save back makes the standing depend on what was stored and not on the objects
    // built above.
    GameSaver::LoadGame();

    const ProgressData own = velmora::LeaderboardPanel::playerProgress();
    EXPECT_EQ(own.track, 2);
    // The friends' scores above imply 4 for a gold and 5 for a silver and a copper together. A
    // first place earns all three, 4 + 5 = 9, and a second place the lower two, 5, so the total is
    // 14.
    EXPECT_EQ(own.cups(), 9 + 5);
}

}  // namespace
