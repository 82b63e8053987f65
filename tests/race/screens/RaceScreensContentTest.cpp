/*
 * Loads the race screen templates through the resource system, instantiates them and checks that
 * their components, references and child paths are connected. The fixture registers the content
 * types first and empties the resource cache on both sides of a test. The pause panel is also
 * operated through its buttons, the HUD is mainly inspected for its structure, and the toast is
 * shown once to see its formatted text.
 */
#include "ScreensFixture.h"

#include "engine/audio/AudioContent.h"
#include "engine/content/Resources.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiContent.h"
#include "framework/FrameworkContent.h"
#include "race/screens/ElementAccentuator.h"
#include "race/screens/FinishMessageAnimator.h"
#include "race/screens/MiniMap.h"
#include "race/screens/RaceScreensContent.h"
#include "race/screens/RaceView.h"

using namespace screensfx;
using engine::Resources;

namespace {

class RaceScreensContentTest : public ScreensTest {
protected:
    // Content types are registered before anything is loaded, since the templates hold components
    // from the engine, framework and race screens alike. Unloading afterwards keeps a test from
    // picking up resources cached by an earlier one.
    void SetUp() override {
        engine::RenderContent::Register();
        engine::UiContent::Register();
        engine::AudioContent::Register();
        velmora::FrameworkContent::Register();
        velmora::RaceScreensContent::Register();
        Resources::UnloadAll();
        ScreensTest::SetUp();
    }
    // The reverse of SetUp: the fixture's world goes first, then the resources its objects were
    // made from.
    void TearDown() override {
        ScreensTest::TearDown();
        Resources::UnloadAll();
    }
    // A failed load is reported with its path but does not stop the test, because a fatal check
    // can't be used in a function that returns a value. Callers therefore assert on the returned
    // pointer.
    engine::GameObject* Spawn(const std::string& path) {
        auto prefab = Resources::Load<engine::GameObject>(path);
        EXPECT_NE(prefab, nullptr) << path;
        return prefab ? engine::Object::Instantiate(prefab.get()) : nullptr;
    }
};

// The shipped pause panel runs its countdown and its buttons reach the panel by name.
TEST_F(RaceScreensContentTest, ThePausePanelTemplateCountsDownAndItsButtonsWork) {
    engine::GameObject* root = Spawn("templates/RaceScreens/PausePanel");
    ASSERT_NE(root, nullptr);
    auto* panel = root->GetComponent<PausePanel>();
    ASSERT_NE(panel, nullptr);
    // Hands the panel to the fixture's level before the countdown is run.
    level.panel = panel;
    ASSERT_NE(panel->_trafficLights.get(), nullptr);
    EXPECT_EQ(panel->_trafficLights->_lightTransforms.size(), 3u);
    ASSERT_NE(panel->_quitConfirmation.get(), nullptr);
    // The field is held as a more general type, so the cast proves that the template put the
    // retire variant there.
    ASSERT_NE(dynamic_cast<RetireConfirmationPanel*>(panel->_retireConfirmation.get()), nullptr);

    // The countdown must take at least one frame, and the race must have been started exactly once
    // by its end.
    ASSERT_GT(FramesUntilCountdownEnds(panel), 0);
    EXPECT_EQ(level.raceStarts, 1);
    // Finds a button by its path below the panel root and presses it directly, without pointer
    // input. The fatal check leaves only this lambda, not the test around it.
    auto press = [&](const std::string& path) {
        auto* t = root->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject()->GetComponent<engine::Button>()->Press();
    };
    // Pausing stops the game clock. The presses that follow are made with the time scale at 0.
    press("PauseButton");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The quit and retire buttons sit under the traffic lights, while the confirmation is a child
    // of the panel root, so its "No" button has a path of its own.
    press("TrafficLights/ButtonLine/QuitButton");
    EXPECT_TRUE(panel->_quitConfirmation->isOpened());
    press("QuitConfirmation/NoButton");
    EXPECT_FALSE(panel->_quitConfirmation->isOpened());
    Frames(45);  // past the click guard
    // Set before the button is pressed: with no charge left, the confirmation shows its charge
    // part and hides the retire part.
    velmora::SettingManager::data().charge = 0;
    press("TrafficLights/ButtonLine/RetireButton");
    auto* retire = dynamic_cast<RetireConfirmationPanel*>(panel->_retireConfirmation.get());
    EXPECT_TRUE(retire->_chargeTransform->gameObject()->activeSelf());
    EXPECT_FALSE(retire->_retireTransform->gameObject()->activeSelf());
}

// The HUD carries its displays and every input scheme's controls; the standings rows are the standings page's.
TEST_F(RaceScreensContentTest, TheHudTemplateWiresItsDisplaysAndControls) {
    engine::GameObject* hud = Spawn("templates/RaceScreens/RaceHUD");
    ASSERT_NE(hud, nullptr);
    auto* view = hud->GetComponent<RaceView>();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->curLap.get(), nullptr);
    EXPECT_NE(view->racePosition.get(), nullptr);
    EXPECT_NE(view->laps.get(), nullptr);
    // Rows are absent in a freshly instantiated HUD; the template itself brings none.
    EXPECT_TRUE(view->rows.empty());
    const char* controls[] = {"Controls/touch/Left", "Controls/touch/Right", "Controls/joystick/Left",
                              "Controls/joystick/Right", "Controls/steeringWheel/Rudder",
                              "Controls/steeringWheel/Nitro", "Controls/swipe"};
    // Non-fatal on purpose, so one run names each missing path.
    for (const char* path : controls) EXPECT_NE(hud->transform()->Find(path), nullptr) << path;
    for (const char* root : {"touch", "joystick", "steeringWheel"}) {
        SCOPED_TRACE(root);
        engine::Transform* button = hud->transform()->Find(std::string("Controls/") + root + "/Action");
        ASSERT_NE(button, nullptr);
        // Paths are relative to the action button, and "BevelBadge/Text" reaches one level deeper.
        // The same set is required for touch, joystick and steering wheel.
        for (const char* child : {"Icon", "Bevel", "BevelBadge", "BevelBadge/Text", "Active"})
            EXPECT_NE(button->Find(child), nullptr) << child;
        EXPECT_NE(button->Find("Icon")->GetComponent<engine::Image>(), nullptr);
        EXPECT_NE(button->GetComponent<ElementAccentuator>(), nullptr);
    }
    // On the desktop the keyboard's booster button is the touch layout's, so that one shows from the start.
    EXPECT_TRUE(hud->transform()->Find("Controls/touch")->gameObject()->activeSelf());
    EXPECT_NE(hud->transform()->Find("Panel/FinishMsg")->GetComponent<FinishMessageAnimator>(), nullptr);
    auto* map = hud->GetComponentInChildren<MiniMap>();
    ASSERT_NE(map, nullptr);
    // The minimap needs two separate templates, one for the player's marker and one for the other
    // racers.
    EXPECT_NE(map->RacerPlayerViewPrefab, nullptr);
    EXPECT_NE(map->RacerViewPrefab, nullptr);
    EXPECT_NE(hud->transform()->Find("Panel/FinishMsg"), nullptr);
    EXPECT_NE(hud->transform()->Find("Panel/WastedMsg"), nullptr);

    engine::GameObject* toast = Spawn("templates/RaceScreens/NotificationToast");
    ASSERT_NE(toast, nullptr);
    auto* t = toast->GetComponent<NotificationToast>();
    ASSERT_NE(t, nullptr);
    t->show("Wrong way", NotificationToast::Type::Alert);
    // The Alert type wraps the message in a colour tag, so the label holds the markup as well as
    // the words.
    EXPECT_EQ(t->_labelText->text(), "<color=#EE1133>Wrong way</color>");
}

}  // namespace
