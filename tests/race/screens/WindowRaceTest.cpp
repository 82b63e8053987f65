// A campaign race started as the window starts it: the authored scene with its screens, the traffic lights'
// countdown and the chase camera, on the null renderer.
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "race/flow/GameMenu.h"
#include "race/flow/HeadlessModules.h"
#include "race/flow/RaceManager.h"
#include "race/flow/Velmora.h"
#include "race/flow/VelmoraHeadlessRace.h"
#include "race/screens/CameraControl.h"
#include "race/screens/NotificationToast.h"
#include "race/screens/RaceView.h"
#include "race/setup/SetupFixture.h"
#include "race/vehicles/Car.h"

namespace {
using velmora::VelmoraHeadlessRace;

class WindowRaceTest : public setupfx::SetupFixture {
protected:
    void SetUp() override {
        SetupFixture::SetUp();
        modules = std::make_unique<velmora::HeadlessModules>(engine, true);
    }
    void TearDown() override {
        modules.reset();
        SetupFixture::TearDown();
    }
    velmora::LevelRace* Launch(const std::string& track) {
        VelmoraHeadlessRace::Options o;
        o.track = track;
        o.laps = 1;
        o.seed = 5;
        VelmoraHeadlessRace::Result result;
        EXPECT_TRUE(VelmoraHeadlessRace::Launch(engine, o, result)) << result.error;
        EXPECT_FALSE(result.builtInCode) << track << " fell back to the circuit assembled in code";
        engine.RunFrames(1);
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (auto* level = root->GetComponentInChildren<velmora::LevelRace>()) return level;
        return nullptr;
    }

    std::unique_ptr<velmora::HeadlessModules> modules;
};

// The countdown of the traffic lights starts the race by itself; the camera follows the player's car and the
// HUD is drawn on an active canvas throughout.
TEST_F(WindowRaceTest, CountdownStartsTheRaceSeenFromBehindThePlayersCar) {
    // Capturing starts before the launch, so errors logged while the level loads also count at the
    // end.
    engine::LogCapture log;
    velmora::LevelRace* level = Launch("01-tutorial");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->playerCar);
    Car* player = level->playerCar.get();

    CameraControl* camera = CameraControl::instance();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->targetCar.get(), player);
    ASSERT_TRUE(camera->mainCamera);
    EXPECT_EQ(engine::Camera::main(), camera->mainCamera.get());

    RaceView* hud = nullptr;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        if (auto* view = root->GetComponentInChildren<RaceView>()) hud = view;
    ASSERT_NE(hud, nullptr);
    engine::Canvas* canvas = hud->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr) << "the HUD is not under a canvas";
    bool drawn = false;
    // Only root canvases are listed, so the check holds only if the canvas found above the HUD is
    // itself an active root.
    for (engine::Canvas* c : engine::Canvas::ActiveRootCanvases()) drawn = drawn || c == canvas;
    EXPECT_TRUE(drawn);

    EXPECT_FALSE(level->raceManager->isRacing) << "the race began before the countdown";
    // Stops at the first racing frame, or after 600 frames so that a stuck countdown fails the
    // check below instead of looping forever.
    for (int frame = 0; frame < 600 && !level->raceManager->isRacing; ++frame) engine.RunFrames(1);
    ASSERT_TRUE(level->raceManager->isRacing) << "the traffic lights never started the race";
    EXPECT_TRUE(level->controlController->MoveControlEnabled());
    // Launched with one lap, the display must read lap 1 of 1.
    EXPECT_NE(hud->curLap->text().find("1/1"), std::string::npos) << hud->curLap->text();

    // Some seconds on, wherever the car went, it is still in the middle of the picture.
    engine.RunFrames(180);
    const engine::Vector3 seen = camera->mainCamera->WorldToViewportPoint(player->transform()->position());
    // Viewport coordinates run from 0 to 1 with 0.5 in the middle, so the car may be anywhere from
    // 0.3 to 0.7 on both axes. The positive depth is needed as well, since a point behind the
    // camera can also project near the middle.
    EXPECT_NEAR(seen.x, 0.5f, 0.2f);
    EXPECT_NEAR(seen.y, 0.5f, 0.2f);
    EXPECT_GT(seen.z, 0.0f);
    // Errors and exceptions both count, but the message prints only the first error, so with
    // exceptions alone it is empty.
    EXPECT_EQ(log.count(engine::LogLevel::Error) + log.count(engine::LogLevel::Exception), 0)
        << (log.messages(engine::LogLevel::Error).empty() ? "" : log.messages(engine::LogLevel::Error).front());
}

// The referee's wrong-way alert reaches the race menu's toast, and the way back hides it.
TEST_F(WindowRaceTest, RefereeToastsShowOnTheRaceMenu) {
    velmora::LevelRace* level = Launch("03-sunny_coast");
    ASSERT_NE(level, nullptr);
    auto* menu = level->GetComponent<velmora::Velmora>()->gameMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->notificationToast(), nullptr);
    auto* toast = menu->notificationToast()->GetComponent<NotificationToast>();
    ASSERT_NE(toast, nullptr);

    // Sent through the race manager's services and not directly to the toast, so that the whole
    // route to the race menu's toast is covered.
    level->raceManager->services->showToast("Wrong way!", RaceManagerServices::ToastType::Alert);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_FALSE(toast->messageIsNormal);
    ASSERT_TRUE(toast->_labelText);
    EXPECT_EQ(toast->_labelText->text(), "<color=#EE1133>Wrong way!</color>");
    // Takes down an alert, which would not time out by itself, and must do so without another
    // frame.
    level->raceManager->services->hideToast();
    EXPECT_FALSE(toast->isVisible());
}

}  // namespace
