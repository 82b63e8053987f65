// The social page: exactly one button of each pair shows, by the login state.
#include "GaragePagesFixture.h"

#include "engine/sdk/gameservices/GameServices.h"
#include "menus/SocialContent.h"

using namespace pages_test;

namespace {

class SocialPagesTest : public GaragePagesTest {
protected:
    void SetUp() override {
        GaragePagesTest::SetUp();
        engine::sdk::GameServices::Reset();
    }
    void TearDown() override {
        engine::sdk::GameServices::Reset();
        GaragePagesTest::TearDown();
    }
    /// The page with its five buttons, placed in the loaded garage.
    velmora::SocialContent* MakePage() {
        auto* go = engine::GameObject::Create("SocialPage");
        go->SetActive(false);
        auto* page = go->AddComponent<velmora::SocialContent>();
        auto child = [&](const char* name) { return engine::GameObject::Create(name, go->transform()); };
        page->_facebookConnectButton = child("Connect");
        page->_facebookDisconnectButton = child("Disconnect");
        page->_playServicesPanel = child("PlayServices");
        page->_playServicesConnectButton = child("PlayConnect");
        page->_playServicesDisconnectButton = child("PlayDisconnect");
        go->SetActive(true);
        return page;
    }
    static std::string Shown(const velmora::SocialContent& page) {
        std::string s;
        for (auto* go : {page._facebookConnectButton.get(), page._facebookDisconnectButton.get(),
                         page._playServicesPanel.get(), page._playServicesConnectButton.get(),
                         page._playServicesDisconnectButton.get()})
            s += go->activeSelf() ? '1' : '0';
        return s;
    }
};

TEST_F(SocialPagesTest, TheButtonsFollowTheLoginStates) {
    engine::InstallSettings::Set("platform", "android");
    OwnFirstCar();
    Load();
    engine::sdk::SocialNetwork::Init(nullptr, nullptr);
    Frames(1);
    velmora::SocialContent* page = MakePage();
    // The garage signs a first session in to game services; the social network waits for the player.
    EXPECT_EQ(Shown(*page), "10001");

    page->connectFacebookClick();
    Frames(5);
    EXPECT_EQ(Shown(*page), "01001");
    EXPECT_TRUE(log.contains("FacebookContent::loginCompleteCallback(): True"));

    // Signing out answers later; the page shows it at its next showing.
    page->disconnectPlayServicesClick();
    Frames(5);
    page->gameObject()->SetActive(false);
    page->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(*page), "01010");
    page->connectPlayServicesClick();
    Frames(5);
    EXPECT_EQ(Shown(*page), "01001");

    page->disconnectFacebookClick();
    EXPECT_EQ(Shown(*page), "10001");
}

TEST_F(SocialPagesTest, OffAndroidTheGameServicesButtonsKeepTheirState) {
    OwnFirstCar();
    Load();
    velmora::SocialContent* page = MakePage();
    EXPECT_EQ(Shown(*page), "10011");
}

}  // namespace
