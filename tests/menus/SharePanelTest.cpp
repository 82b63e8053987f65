// The garage's share panel: the texts of the car on the stand, the preview, and the share file and sheet.
#include "GaragePagesFixture.h"

#include "engine/platform/Formatter.h"
#include "engine/platform/FileSystem.h"
#include "framework/locale/LocaleManager.h"
#include "menus/ShareItemRenderer.h"
#include "menus/SharePanel.h"
#include "services/snapshots/ShareScreenShot.h"

using namespace pages_test;

namespace {

std::string L(const std::string& key) { return cobrill::LocaleManager::getString(key, true); }

class SharePanelTest : public GaragePagesTest {
protected:
    // The landing page is set first because the share text ends with it. The panel comes back
    // before its picture has been taken, so callers that need the preview let 0.6 s pass.
    velmora::SharePanel* OpenShare() {
        engine::InstallSettings::Set("share.landingPage", "https://get.velmora.example/");
        OwnFirstCar();
        ShareData::gameMode = GameMode::Career;  // the garage shows the car on the stand
        Load();
        auto* panel = dynamic_cast<velmora::SharePanel*>(Menu()->sharePanel());
        panel->open();
        return panel;
    }
};

TEST_F(SharePanelTest, OpeningTakesAPictureOfTheCarWithItsCaptionAndText) {
    auto* panel = OpenShare();
    EXPECT_EQ(Text("TopBar/CarName"), L("share_label"));
    EXPECT_FALSE(Active("SharePanel/ShareItemRenderer"));
    panel->shareButtonClick();  // no picture yet: nothing to share
    EXPECT_TRUE(engine::sdk::ShareSheet::requests().empty());

    Seconds(0.6f);
    ASSERT_TRUE(Active("SharePanel/ShareItemRenderer"));
    EXPECT_EQ(Plays("CreatePreview"), 1);
    const std::string caption = L("vehicle_FormulaOne");
    const std::string expected = engine::Formatter::Format(L("mail_new_vehicle"), caption) + " https://get.velmora.example/";
    EXPECT_EQ(panel->itemRenderer()->shareText(), expected);
    // Guards the check above: if the translated text had no place for the name, `expected` would
    // lack it as well and the two could still be equal.
    EXPECT_NE(expected.find(caption), std::string::npos);
    // The caption is written on the chosen camera's share card.
    auto bar = [](int camera) {
        engine::Transform* t = velmora::Showroom::current()->transform()->Find(
            "Paparazzo/Camera_" + std::to_string(camera) + "/ShareMenu/Bar/Text");
        return t != nullptr ? t->gameObject()->GetComponent<engine::Text>()->text() : std::string("<none>");
    };
    // Any of the three cameras may have taken the picture, so one match is enough.
    EXPECT_TRUE(bar(1) == caption || bar(2) == caption || bar(3) == caption);

    // The preview springs past full size and settles there, fully opaque.
    Seconds(3.0f);
    EXPECT_NEAR(panel->itemRenderer()->transform()->localScale().y, 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(panel->itemRenderer()->_image->color().a, 1.0f);
}

TEST_F(SharePanelTest, ShareWritesTheFileAndShowsTheSheetOncePerGuardInterval) {
    auto* panel = OpenShare();
    Seconds(0.6f);
    panel->shareButtonClick();
    Seconds(0.3f);
    panel->shareButtonClick();  // inside the 0.65 s guard
    // Kept as a reference, so the size check at the end sees the later request without fetching
    // the list again.
    const auto& requests = engine::sdk::ShareSheet::requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, panel->itemRenderer()->shareText());
    EXPECT_EQ(requests[0].file, velmora::ShareScreenShot::path());
    EXPECT_EQ(requests[0].excludedOptions, std::vector<std::string>{"MESSAGE"});
    EXPECT_TRUE(engine::FileSystem::Exists(velmora::ShareScreenShot::path()));
    EXPECT_TRUE(log.contains("shareItem(): ShareItemRenderer"));

    // Together with the 0.3 s above this makes 0.8 s since the first press, past the 0.65 s guard,
    // so this press counts.
    Seconds(0.5f);
    panel->shareButtonClick();
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(SharePanelTest, ReopeningHidesTheOldPreviewUntilTheNewPictureArrives) {
    auto* panel = OpenShare();
    Seconds(0.6f);
    panel->close();
    panel->open();
    // Checked with no frame in between: open itself has to hide the old preview, or the player
    // would see the last picture until the new one is ready.
    EXPECT_FALSE(Active("SharePanel/ShareItemRenderer"));
    Seconds(0.6f);
    EXPECT_TRUE(Active("SharePanel/ShareItemRenderer"));
    // One sound for each opening, so the second picture was really taken anew.
    EXPECT_EQ(Plays("CreatePreview"), 2);
}

}  // namespace
