/*
 * Drives the touch scheme's booster button with scripted touches and keys, and checks what reaches
 * the scheme, the booster and the car. Build() makes the controller set up its scheme with
 * movement off, and PickUp() raises the car's booster event. Frame() lets the engine see the
 * scripted input before a test calls OutputControl() by hand. What the button shows is read back
 * from the objects under the touch root. The icons come from a scratch content root that is static
 * state, so TearDown resets it after each test.
 */
#include <memory>
#include <string>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "InputFixture.h"
#include "engine/content/Resources.h"
#include "data/Track.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "fixtures/race/vehicles/FakeAction.h"

namespace {
using inputfx::kAction;
using inputfx::kNowhere;

/// A named sprite without a picture: an empty ".icon" file under a scratch content folder.
std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
    // One folder per test process, gone when the process ends.
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("velmora_input_icons_" + std::to_string(::getpid()));
    // The static makes this registration happen once, on the first call. It follows the
    // construction of root, so at exit the handler runs before root's destructor and still reads a
    // live path.
    static const int removedAtExit = std::atexit([] {
        // The error_code overload reports failure without throwing; an exception leaving an exit
        // handler would end the process through std::terminate.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    });
    (void)removedAtExit;
    std::filesystem::create_directories(root / "Icons");
    // The stream is a temporary that closes at the end of this statement, so the file is on disk
    // before Load looks for it.
    std::ofstream(root / "Icons" / (name + ".icon")).put(' ');
    // TearDown resets the root, so the first icon of each test sets it again and later icons in
    // that test skip the call.
    if (engine::Resources::Root() != root.string()) engine::Resources::SetRoot(root.string());
    engine::Resources::RegisterLoader(engine::Sprite::kAssetType, {".icon"},
                                      [](const std::string&, const std::string&) -> std::shared_ptr<engine::Asset> {
                                          // The loader leaves the sprite unnamed. The tests
                                          // compare names such as "action_RocketAction", so the
                                          // name has to be assigned outside this lambda.
                                          return std::make_shared<engine::Sprite>();
                                      });
    return engine::Resources::Load<engine::Sprite>("Icons/" + name);
}

class BoosterButtonTest : public inputfx::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        auto* go = engine::GameObject::Create("RocketAction");
        booster = go->AddComponent<carrig::FakeAction>();
        // An icon belongs to a booster by name: "action_" followed by the object's name, so the
        // object "RocketAction" matches the first of these three.
        controller->actions = {Icon("action_RocketAction"), Icon("action_MineAction"), Icon("action_BombAction")};
    }
    /// Puts the booster in the car's slot as a pick-up does.
    void PickUp(int charges = 1) {
        // Charges and slot are set before the event is raised, because the event updates the
        // button and the badge depends on the charges. The false marks a pick-up; true marks a
        // mere quantity update.
        booster->charges = charges;
        car->_boosterAction = booster;
        car->OnBoosterAction(booster, false);
    }
    engine::Image* IconImage() { return touchRoot->transform()->Find("Action/Icon")->gameObject()->GetComponent<engine::Image>(); }
    engine::GameObject* Child(const char* path) { return touchRoot->transform()->Find(path)->gameObject(); }

    void TearDown() override {
        InputFixture::TearDown();
        engine::Resources::ResetRoot();
    }

    carrig::FakeAction* booster = nullptr;
};

TEST_F(BoosterButtonTest, FiresOnPressOnly) {
    velmora::Control* scheme = Build();
    int fired = 0;
    scheme->onAction = [&] { ++fired; };
    scheme->canUseAction = true;
    // The slot is filled without raising the event, so no icon spin starts and canUseAction keeps
    // the value set above.
    car->_boosterAction = booster;

    input.BeginTouch(1, kAction);
    Frame();
    scheme->OutputControl();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(booster->activations, 1);
    booster->activated = false;
    Frame();  // still held
    scheme->OutputControl();
    EXPECT_EQ(fired, 1);
    input.EndTouch(1);
    Frame();

    // The touch begins outside the button, so entering it later does not count as a press.
    input.BeginTouch(2, kNowhere);
    Frame();
    input.MoveTouch(2, kAction);  // slides onto the button
    Frame();
    scheme->OutputControl();
    EXPECT_EQ(fired, 1);
    input.EndTouch(2);
    Frame();

    // The key stays down for two frames with an output after each, yet the count rises by one,
    // from 1 to 2.
    input.PressKey("space");
    Frame();
    scheme->OutputControl();
    Frame();
    scheme->OutputControl();
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(booster->activations, 2);

    // Without a usable booster the button still tells its listener, and uses nothing.
    input.ReleaseKey("space");
    // The release gets a frame of its own, so the tap that follows counts as a new press.
    Frame();
    scheme->canUseAction = false;
    input.TapKey("space");
    Frame();
    scheme->OutputControl();
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(booster->activations, 2);
}

TEST_F(BoosterButtonTest, PickUpSpinsFiveDifferentIconsThenShowsTheBooster) {
    velmora::Control* scheme = Build();
    scheme->canUseAction = true;
    PickUp(1);
    std::vector<std::string> shown;
    // 0.2 s a spin icon: 12 frames of 1/60 s; check over 1 s and a little.
    for (int frame = 0; frame < 58; ++frame) {
        // Samples fall on frames 0, 12, 24, 36 and 48, which gives the five icons expected below.
        // The 58 frames last about 0.97 s, so the loop ends while the spin still runs.
        if (frame % 12 == 0 && IconImage()->sprite()) shown.push_back(IconImage()->sprite()->name());
        EXPECT_FALSE(scheme->canUseAction) << "frame " << frame;
        Frame();
    }
    ASSERT_EQ(shown.size(), 5u);
    // Only neighbours are compared: with three icons to choose from, five samples must repeat
    // some.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]);
    // These four bring the total to 62 frames, about 1.03 s, just past the end of the spin.
    for (int frame = 0; frame < 4; ++frame) Frame();
    EXPECT_TRUE(scheme->canUseAction);
    EXPECT_EQ(IconImage()->sprite()->name(), "action_RocketAction");
    EXPECT_TRUE(IconImage()->gameObject()->activeSelf());
    EXPECT_TRUE(Child("Action/Bevel")->activeSelf());
    EXPECT_FALSE(Child("Action/BevelBadge")->activeSelf());
}

TEST_F(BoosterButtonTest, BadgeAndQuantityUpdates) {
    velmora::Control* scheme = Build();
    scheme->canUseAction = true;
    car->_boosterAction = booster;
    booster->charges = 3;
    car->OnBoosterAction(booster, true);
    EXPECT_TRUE(scheme->canUseAction);  // a quantity update leaves the button usable
    EXPECT_TRUE(Child("Action/BevelBadge")->activeSelf());
    EXPECT_FALSE(Child("Action/Bevel")->activeSelf());
    EXPECT_EQ(Child("Action/BevelBadge/Text")->GetComponent<engine::Text>()->text(), "3");
    booster->charges = 1;
    car->OnBoosterAction(booster, true);
    EXPECT_TRUE(Child("Action/Bevel")->activeSelf());
    EXPECT_FALSE(Child("Action/BevelBadge")->activeSelf());
    scheme->setCountAction(0);
    EXPECT_FALSE(Child("Action/Bevel")->activeSelf());
    EXPECT_FALSE(Child("Action/BevelBadge")->activeSelf());

    // An emptied slot hides the icon and its ring; an opponent's slot changes nothing.
    car->OnBoosterAction(booster, true);
    car->OnBoosterAction(nullptr, false);
    EXPECT_FALSE(IconImage()->gameObject()->activeSelf());
    EXPECT_FALSE(Child("Action/Bevel")->activeSelf());
    EXPECT_FALSE(Child("Action/BevelBadge")->activeSelf());
    EXPECT_FALSE(scheme->canUseAction);
    // With the flag off, the same car counts as an opponent's. A pick-up by the player would turn
    // canUseAction false at once, so its staying true shows that the event was ignored.
    ai->isPlayer = false;
    scheme->canUseAction = true;
    car->OnBoosterAction(booster, false);
    EXPECT_TRUE(scheme->canUseAction);
}

TEST_F(BoosterButtonTest, TutorialTrackShowsTheIconAtOnceAndHidesTheControls) {
    velmora::ShareData::loadedTrack = std::make_shared<Track>();
    velmora::ShareData::loadedTrack->name = "01-tutorial";
    velmora::Control* scheme = Build();
    EXPECT_FALSE(touchRoot->activeSelf());
    EXPECT_FALSE(Child("Action")->activeSelf());
    // No frame runs between the pick-up and the checks, so the icon and the usable state must be
    // set within the event itself.
    PickUp(2);
    EXPECT_TRUE(scheme->canUseAction);
    EXPECT_EQ(IconImage()->sprite()->name(), "action_RocketAction");
    EXPECT_TRUE(Child("Action/BevelBadge")->activeSelf());
}

// A booster without an icon is one content error, and the button still fires it, on any track.
TEST_F(BoosterButtonTest, OneIconOnlyDoesNotHangAndAMissingIconIsReportedOnceButFires) {
    for (const char* track : {"02-green_valley", "01-tutorial"}) {
        SCOPED_TRACE(track);
        velmora::ShareData::loadedTrack = std::make_shared<Track>();
        velmora::ShareData::loadedTrack->name = track;
        // The single icon is not the booster's own, and a spin that wants an icon different from
        // the last one finds none.
        controller->actions = {Icon("action_MineAction")};
        velmora::Control* scheme = Build();
        // Capturing starts after Build and anew for each track, so the one expected error covers
        // both pick-ups on that track.
        engine::LogCapture log;
        for (int pick = 0; pick < 2; ++pick) {
            PickUp(1);
            // 70 frames are about 1.17 s, longer than the one-second spin.
            for (int frame = 0; frame < 70; ++frame) Frame();
        }
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.contains("Cannot find sprite for action 'action_RocketAction'.", engine::LogLevel::Error));
        EXPECT_TRUE(scheme->canUseAction);
        EXPECT_FALSE(IconImage()->gameObject()->activeSelf());
        input.TapKey("space");
        Frame();
        scheme->OutputControl();
        EXPECT_EQ(booster->activations, 1);
        // The same booster serves both tracks, so its count and flag are cleared for the next
        // pass.
        booster->activations = 0;
        booster->activated = false;
        Frame();
    }
}

TEST_F(BoosterButtonTest, ControllerFeedsTheCarOnlyWhileEnabledAndRunning) {
    engine::InstallSettings::Set("platform", "desktop");
    Build();
    input.PressKey("d");
    Frame();
    EXPECT_EQ(car->GetMoveVector().x, 0.0f);  // movement off until the start
    controller->SetMoveControlEnabled(true);
    Frame();
    const float eased = car->GetMoveVector().x;
    EXPECT_GT(eased, 0.0f);
    engine::Time::SetTimeScale(0.0f);
    Frame();
    // Exact equality is intended: with time stopped the held key must not ease the value any
    // further.
    EXPECT_EQ(car->GetMoveVector().x, eased);
    // The time scale is static and the fixture's TearDown leaves it alone, so it is put back here
    // for later tests.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
