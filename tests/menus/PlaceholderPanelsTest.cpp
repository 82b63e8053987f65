// The placeholder screens: multiplayer pages in the shipped garage, booster icons and the lottery's tickets.
#include "GaragePagesFixture.h"

#include <map>

#include "framework/locale/LocaleManager.h"
#include "menus/BoosterLotteryPanel.h"
#include "menus/BoosterStorePanel.h"
#include "menus/LobbyContent.h"
#include "menus/MultiplayerPanel.h"

using namespace pages_test;

namespace {

class MultiplayerPanelTest : public GaragePagesTest {};

TEST_F(MultiplayerPanelTest, LoginLeadsToTheLobbyAndSigningOutReturnsAfterTheLobbysGuard) {
    OwnFirstCar();
    Load();
    // The menu hands out a more general type; the assertion below stops the test before a null
    // panel is used.
    auto* panel = dynamic_cast<MultiplayerPanel*>(Menu()->multiplayerPanel());
    ASSERT_NE(panel, nullptr);
    panel->open();
    Frames(2);
    EXPECT_EQ(Text("TopBar/CarName"), cobrill::LocaleManager::getString("multiplayer_label", true));
    EXPECT_TRUE(Active("MultiplayerPanel/Card/Login"));
    EXPECT_FALSE(Active("MultiplayerPanel/Card/Lobby"));
    EXPECT_FALSE(Active("MultiplayerPanel/Card/Mode"));

    panel->_loginObject->onCloseEvent.Invoke();  // the scene's way into the lobby
    // Checked without running a frame: the change from login to lobby happens inside the event
    // call.
    EXPECT_FALSE(Active("MultiplayerPanel/Card/Login"));
    ASSERT_TRUE(Active("MultiplayerPanel/Card/Lobby"));

    auto* lobby = dynamic_cast<LobbyContent*>(panel->_lobbyObject.get());
    lobby->signOutButtonClick();  // the guard refuses clicks in its first 0.65 s
    EXPECT_TRUE(Active("MultiplayerPanel/Card/Lobby"));
    // Just past the guard's 0.65 s, so the same click that was refused above is now accepted.
    Seconds(0.7f);
    lobby->signOutButtonClick();
    EXPECT_TRUE(Active("MultiplayerPanel/Card/Login"));
    EXPECT_FALSE(Active("MultiplayerPanel/Card/Lobby"));
    EXPECT_TRUE(log.contains("signOutButtonClick()"));
}

// The empty sprite list forces the lookup to fail, and the message then reveals which sprite name
// was searched for. Position_1_Action and Position_3_Action both become action_PositionAction,
// while BombAction keeps its own name.
TEST(BoosterIcons, PlaceBoostersShareThePositionIconAndAMissingSpriteStopsTheFilling) {
    const std::vector<std::shared_ptr<engine::Sprite>> none;
    const std::pair<const char*, const char*> cases[] = {
        {"BombAction", "Cannot find sprite for action 'action_BombAction'."},
        {"Position_1_Action", "Cannot find sprite for action 'action_PositionAction'."},
        {"Position_3_Action", "Cannot find sprite for action 'action_PositionAction'."}};
    for (const auto& [name, message] : cases) {
        try {
            BoosterStorePanel::getIcon(none, name);
            // Reached only if nothing was thrown; an exception of another type passes the handler
            // and fails the test as well.
            ADD_FAILURE() << name << " found an icon";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST(BoosterLottery, TicketsFollowTheWeightTable) {
    // The ticket list is static, so it is built afresh instead of relying on what ran earlier.
    BoosterLotteryPanel::rebuildTickets();
    const auto& tickets = BoosterLotteryPanel::_actionProbabilityList;
    ASSERT_EQ(tickets.size(), 195u);
    std::map<std::string, int> counts;
    for (const auto& t : tickets) ++counts[t];
    // Indexing the map yields 0 for a name without tickets, so a booster left out of the list
    // fails here.
    for (const auto& [name, weight] : BoosterLotteryPanel::_actionProbabilityTable) EXPECT_EQ(counts[name], weight) << name;
    // The loop compares the list with the table itself; this fixed number also notices a changed
    // weight.
    EXPECT_EQ(counts["Position_1_Action"], 5);
}

}  // namespace
