/*
 * Plays the pause panel through countdown, pause, resume, quit and retire by calling its click
 * handlers and ticking frames. A new panel first runs the start countdown, with as many lights as
 * MakePausePanel is given, and refuses to pause until it ends; that is why tests run
 * FramesUntilCountdownEnds before they click. Pausing sets the global time scale to 0, and
 * resuming runs the lights again before it returns to 1. A listener on onCompleteEvent is the sign
 * that a countdown is under way.
 */
#include "ScreensFixture.h"

#include "data/Loader.h"

using namespace screensfx;
using engine::Time;

namespace {

// At 60 fps a step is 0.025: the buttons shrink in 20 frames, each light grows in 40 (41 with float sums).
TEST_F(ScreensTest, TheStartCountdownRefusesPauseAndThenStartsTheRaceOnce) {
    PausePanel* panel = MakePausePanel(3);
    Frames(1);
    EXPECT_FALSE(Shown(panel->_pauseTransform));

    panel->pauseButtonClick();  // during the countdown
    Frames(30);
    // The start countdown runs at normal time scale, unlike the one after a resume, which runs at
    // 0.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(panel->_trafficLights->onCompleteEvent.HasListeners());

    const int frames = FramesUntilCountdownEnds(panel);
    // 31 frames have already passed, 1 + 30. The total should be 20 + 3 * 41 = 143, which leaves
    // about 112 for the helper to count.
    EXPECT_NEAR(31 + frames, 20 + 3 * 41, 3);
    EXPECT_EQ(level.raceStarts, 1);
    EXPECT_TRUE(Shown(panel->_pauseTransform));
    EXPECT_FALSE(panel->_trafficLights->gameObject()->activeSelf());
    // "ButtonClick" is listed although that click was refused: the sound does not depend on the
    // pause being accepted. Each light then beeps once, in order.
    EXPECT_EQ(PlayedSources(), (std::vector<std::string>{"ButtonClick", "TrafficLight_1", "TrafficLight_2", "TrafficLight_3"}));

    Frames(1);
    panel->pauseButtonClick();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(Shown(panel->_pauseTransform));
    EXPECT_TRUE(Active(panel->_trafficLights->_buttonLineTransform.get()));
    EXPECT_FALSE(Active(panel->_trafficLights->_colorLineTransform.get()));
    // Longer than a full countdown of 143 frames, so one started by the pause itself would have
    // ended and raised the race start count.
    Frames(200);
    EXPECT_EQ(level.raceStarts, 1);
}

TEST_F(ScreensTest, ResumeCountsDownAgainWhileTheGameStaysFrozen) {
    PausePanel* panel = MakePausePanel(3);
    ASSERT_GT(FramesUntilCountdownEnds(panel), 0);
    panel->pauseButtonClick();
    ASSERT_EQ(Time::timeScale(), 0.0f);

    panel->resumeButtonClick();
    Frames(1);
    EXPECT_TRUE(Active(panel->_trafficLights->_colorLineTransform.get()));
    panel->pauseButtonClick();  // refused while the lights run
    // 100 frames are fewer than the 143 that three lights need, so the countdown must still be
    // pending here.
    Frames(100);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(panel->_trafficLights->onCompleteEvent.HasListeners());

    // The lights finish while the time scale is 0, so the countdown has to advance on unscaled
    // time.
    ASSERT_GT(FramesUntilCountdownEnds(panel), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown(panel->_pauseTransform));
    EXPECT_EQ(level.raceStarts, 1);  // resuming does not start the race again
}

// The step is capped at 0.035, so a slow device counts down over more frames instead of skipping lights.
TEST_F(ScreensTest, TheCountdownStepIsCappedOnSlowFrames) {
    struct Case {
        float dt;
        int frames;
    };
    // A step is 1.5 times the frame time: 1/60 gives 0.025, while 0.1 and 1.0 would give 0.15 and
    // 1.5 and are both cut to 0.035. At that step the buttons need 0.5 / 0.035, rounded up to 15
    // frames, and each light 1 / 0.035, rounded up to 29, so two lights take 73 frames against 102
    // at full speed.
    for (const Case c : {Case{1.0f / 60.0f, 20 + 2 * 41}, Case{0.1f, 15 + 2 * 29}, Case{1.0f, 15 + 2 * 29}}) {
        SCOPED_TRACE(c.dt);
        PausePanel* panel = MakePausePanel(2);
        EXPECT_NEAR(FramesUntilCountdownEnds(panel, 1000, c.dt), c.frames, 2);
        // Destroyed at once, so that the old panel does not keep ticking beside the one the next
        // case builds.
        engine::Object::DestroyImmediate(panel->gameObject());
    }
}

// Content faults must not leave the player on the grid for good.
TEST_F(ScreensTest, ACountdownWithoutLightsOrBeepsStillStartsTheRace) {
    PausePanel* noLights = MakePausePanel(0);
    EXPECT_GT(FramesUntilCountdownEnds(noLights), 0);
    EXPECT_EQ(level.raceStarts, 1);
    engine::Object::DestroyImmediate(noLights->gameObject());

    PausePanel* fourLights = MakePausePanel(4);  // the sound player has no "TrafficLight_4"
    EXPECT_GT(FramesUntilCountdownEnds(fourLights), 0);
    // The counter belongs to the level and adds up over both panels, so the second start makes it
    // 2.
    EXPECT_EQ(level.raceStarts, 2);
}

TEST_F(ScreensTest, GuardedClicksNeedMoreThanTheGuardIntervalOfUnscaledTime) {
    struct Case {
        float wait;
        bool opens;
    };
    // The two waits lie just either side of the guard interval.
    for (const Case c : {Case{0.64f, false}, Case{0.66f, true}}) {
        SCOPED_TRACE(c.wait);
        PausePanel* panel = MakePausePanel(1);
        ASSERT_GT(FramesUntilCountdownEnds(panel), 0);
        panel->pauseButtonClick();
        panel->resumeButtonClick();  // the first guarded click always passes
        ASSERT_GT(FramesUntilCountdownEnds(panel), 0);
        panel->pauseButtonClick();
        // The countdown took longer than the guard; restart the guard with a fresh accepted click.
        panel->_eventInvalidateInterval = 1.0f;
        ASSERT_TRUE(panel->invalidateEvent());
        // The game is paused here, so scaled time stands still and only unscaled time can carry
        // the guard past its interval.
        Frames(1, c.wait);
        panel->quitButtonClick();
        EXPECT_EQ(panel->_quitConfirmation->isOpened(), c.opens);
        engine::Object::DestroyImmediate(panel->gameObject());
        // The time scale is global and outlives the destroyed panel; left at 0 it would freeze the
        // next case from its start.
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(ScreensTest, EscapeCancelsAnOpenDialogBeforeItResumes) {
    PausePanel* panel = MakePausePanel(2);
    ASSERT_GT(FramesUntilCountdownEnds(panel), 0);

    TapEscape();
    EXPECT_TRUE(level.pauseGame());
    EXPECT_EQ(Time::timeScale(), 0.0f);

    panel->quitButtonClick();
    EXPECT_TRUE(panel->_quitConfirmation->isOpened());
    // The dialog takes the place of the pause menu, whose buttons sit on the traffic lights
    // object, so that object is hidden while the dialog is open.
    EXPECT_FALSE(panel->_trafficLights->gameObject()->activeSelf());
    panel->setPause(false);  // refused with a dialog open
    EXPECT_FALSE(panel->_trafficLights->onCompleteEvent.HasListeners());

    TapEscape();  // closes the dialog only
    EXPECT_FALSE(panel->_quitConfirmation->isOpened());
    EXPECT_TRUE(panel->_trafficLights->gameObject()->activeSelf());
    EXPECT_TRUE(level.pauseGame());
    // No listener means that closing the dialog did not also start the resume countdown.
    EXPECT_FALSE(panel->_trafficLights->onCompleteEvent.HasListeners());

    Frames(1);
    TapEscape();  // now resumes
    EXPECT_TRUE(panel->_trafficLights->onCompleteEvent.HasListeners());
    ASSERT_GT(FramesUntilCountdownEnds(panel), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // The retire dialog is cancelled the same way.
    TapEscape();
    // Setting the interval to 1.0, above the guard, lets the next guarded click through however
    // recently the last one was accepted.
    panel->_eventInvalidateInterval = 1.0f;
    panel->retireButtonClick();
    ASSERT_TRUE(panel->_retireConfirmation->isOpened());
    TapEscape();
    EXPECT_FALSE(panel->_retireConfirmation->isOpened());
    EXPECT_TRUE(level.pauseGame());
}

TEST_F(ScreensTest, HiddenPanelIgnoresThePauseRequest) {
    PausePanel* panel = MakePausePanel(1);
    ASSERT_GT(FramesUntilCountdownEnds(panel), 0);
    level.finish();
    // The request goes through the level and not the button, so the panel itself has to ignore it
    // once the race is finished.
    level.setPauseGame(true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ScreensTest, DialogAnswersReturnToTheMenuOrLeaveAfterTheFade) {
    struct Case {
        bool retire;
        int charge;
        const char* scene;
        velmora::Loader::Type type;
    };
    auto track = std::make_shared<Track>();
    track->scene_name = "03-canyon";
    velmora::ShareData::loadedTrack = track;
    // Quitting leads to the garage even with charge left. Retiring does so only with charge 0;
    // with charge 2 it loads the current track's scene again, as an addressable and not a built-in
    // one.
    for (const Case c : {Case{false, 5, "Garage", velmora::Loader::Type::BuiltIn},
                         Case{true, 0, "Garage", velmora::Loader::Type::BuiltIn},
                         Case{true, 2, "03-canyon", velmora::Loader::Type::Addressable}}) {
        SCOPED_TRACE(std::string(c.retire ? "retire " : "quit ") + std::to_string(c.charge));
        velmora::SettingManager::data().charge = c.charge;
        // Resets the loader's recorded scene. The name left by the previous case would otherwise
        // fail the checks made before the fade and end the waiting loop at once.
        velmora::Loader::LoadScene("", velmora::Loader::Type::BuiltIn);
        // Completes pending destruction before the next panel is built.
        world.flushDestroyed();
        PausePanel* panel = MakePausePanel(1);
        ASSERT_GT(FramesUntilCountdownEnds(panel), 0);
        panel->pauseButtonClick();
        panel->_eventInvalidateInterval = 1.0f;
        ConfirmationPanel* dialog = c.retire ? panel->_retireConfirmation.get() : panel->_quitConfirmation.get();
        c.retire ? panel->retireButtonClick() : panel->quitButtonClick();

        // Answering no must bring the pause menu back and load nothing, and the same dialog must
        // still be usable for the yes below.
        dialog->noButtonClick();
        EXPECT_TRUE(panel->_trafficLights->gameObject()->activeSelf());
        EXPECT_EQ(velmora::Loader::sceneName(), "");

        panel->_eventInvalidateInterval = 1.0f;
        c.retire ? panel->retireButtonClick() : panel->quitButtonClick();
        dialog->yesButtonClick();
        EXPECT_EQ(velmora::Loader::sceneName(), "");  // not before the fade
        // Stops as soon as a scene name appears and gives up after 60 frames, so a fade that never
        // ends fails the check below instead of hanging.
        for (int i = 0; i < 60 && velmora::Loader::sceneName().empty(); ++i) world.Tick(kFrame);
        EXPECT_EQ(velmora::Loader::sceneName(), c.scene);
        EXPECT_EQ(velmora::Loader::sceneType(), c.type);
        engine::Object::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(ScreensTest, TheRetireDialogShowsTheChargePartOnlyWithAnEmptyBattery) {
    PausePanel* panel = MakePausePanel(1);
    // The panel holds the dialog as its base type; the cast gives access to the two parts that
    // only the retire dialog has.
    auto* retire = dynamic_cast<RetireConfirmationPanel*>(panel->_retireConfirmation.get());
    ASSERT_NE(retire, nullptr);
    Frames(1);
    velmora::SettingManager::data().charge = 0;
    retire->open();
    EXPECT_TRUE(Shown(retire->_chargeTransform));
    EXPECT_FALSE(Shown(retire->_retireTransform));

    velmora::SettingManager::data().charge = 1;  // a charge regenerates while the dialog is open
    // The dialog picks up the new charge with a delay: after 30 frames the charge part must still
    // show, and after 70 in all the retire part must have replaced it.
    Frames(30);
    EXPECT_TRUE(Shown(retire->_chargeTransform));
    Frames(40);
    EXPECT_FALSE(Shown(retire->_chargeTransform));
    EXPECT_TRUE(Shown(retire->_retireTransform));
}

}  // namespace
