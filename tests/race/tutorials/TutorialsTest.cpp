// The tutorial toast, its freeze, the highlights and the lesson triggers, driven frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/SettingManager.h"
#include "data/SoundPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/InstallSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/sdk/analytics/RecordingAnalyticsSink.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/locale/LocaleManager.h"
#include "race/ai/AI.h"
#include "race/input/Control.h"
#include "race/input/ControlController.h"
#include "race/screens/BoosterActionTutorial.h"
#include "race/screens/CrashTutorial.h"
#include "race/screens/ElementAccentuator.h"
#include "race/screens/InputTutorial.h"
#include "race/screens/NitroTutorial.h"
#include "race/screens/RepairTutorial.h"
#include "race/screens/TutorialToast.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/Obstacle.h"
#include "services/analytics/AnalyticsDecorator.h"

using engine::Time;

namespace {

// Tests count in frames of this length, so 60 frames are one second and a wait of 1.4 s is written
// as 84 frames.
constexpr float kFrame = 1.0f / 60.0f;

// Each test builds the few objects it needs and moves time on only through world.Tick. Trigger
// events and button clicks are called directly on the components, so a result depends on the
// number of frames ticked and not on physics contacts or pointer input.
class TutorialsTest : public ::testing::Test {
protected:
    // The locale keys are filled in only where no string exists yet, with "text of " plus the key,
    // so a test can build the expected label from the key alone. The platform, the control type
    // and the time scale are static state that outlives a test, which is why they are set here and
    // put back in TearDown.
    void SetUp() override {
        engine::AudioSystem::UseNullBackend();
        engine::sdk::Analytics::SetSink(sink);
        velmora::AnalyticsDecorator::instance().initialize();
        auto* sounds = engine::GameObject::Create("SoundPlayer");
        sounds->AddComponent<velmora::SoundPlayer>();
        auto* click = engine::GameObject::Create("ButtonClick", sounds->transform())->AddComponent<engine::AudioSource>();
        click->SetClip(engine::AudioClip::LoadWav(std::string(VELMORA_SOURCE_DIR) + "/content/sounds/button_click.wav"));
        for (const char* key : {"tutorial_NitroPractise", "tutorial_BoosterPractise", "tutorial_InputPractise_Joystick",
                                "tutorial_InputPractise_Keyboard", "tutorial_BoosterPractise_Keyboard"})
            if (!cobrill::LocaleManager::hasString(key)) cobrill::LocaleManager::setString(key, std::string("text of ") + key);
        // The lessons word their texts for the phone's touch controls unless a test asks for the desktop.
        engine::InstallSettings::Set("platform", "android");
        velmora::SettingManager::data().control = velmora::SettingData::ControlType::Joystick;
        world.AddModule(&keys);
    }
    // The input module is taken out while both it and the engine still exist. Resetting the
    // platform and the time scale keeps a test that ends frozen, or fails half way through, from
    // slowing the tests after it.
    void TearDown() override {
        world.RemoveModule(&keys);
        engine::InstallSettings::Set("platform", "desktop");
        Time::SetTimeScale(1.0f);
    }

    /// "TutorialToast" as the race menu holds it: inactive, with a label and a close button.
    TutorialToast* MakeToast() {
        // The label and close button are wired by hand, and the object is switched off last, so a
        // visible toast later in a test can only come from show(). Nothing hands this toast to the
        // lesson triggers: they have to find it themselves, inactive as it is.
        auto* go = engine::GameObject::Create("TutorialToast");
        auto* label = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
        auto* close = engine::GameObject::Create("CloseButton", go->transform())->AddComponent<engine::Button>();
        auto* toast = go->AddComponent<TutorialToast>();
        toast->_labelText = label;
        toast->_closeButton = close;
        go->SetActive(false);
        return toast;
    }
    /// An element with its blinking "Active" overlay.
    ElementAccentuator* MakeAccentuator(float delay, engine::Transform* parent = nullptr) {
        // The overlay image is never assigned here, so the component has to find its "Active"
        // child on its own. The delay is in seconds and is set before the first tick; a negative
        // one means that the highlight never starts by waiting.
        auto* go = engine::GameObject::Create("Element", parent);
        engine::GameObject::Create("Active", go->transform())->AddComponent<engine::Image>();
        auto* a = go->AddComponent<ElementAccentuator>();
        a->delay = delay;
        return a;
    }
    static float Alpha(ElementAccentuator* a) { return a->_activeStateImage->color().a; }
    /// The highest overlay alpha over `frames` frames.
    float PeakAlpha(ElementAccentuator* a, int frames) {
        // This moves the world on as it samples, so frames spent here count towards every delay
        // and cycle in the test. A result of exactly 0 means that the overlay stayed hidden after
        // each of the ticks.
        float peak = 0.0f;
        for (int i = 0; i < frames; ++i) {
            world.Tick(kFrame);
            peak = std::max(peak, Alpha(a));
        }
        return peak;
    }
    engine::Collider* MakeCarCollider(bool player) {
        // The isPlayer flag on the AI component is the one difference between the player's car and
        // an opponent's; tag, name and collider are the same. A lesson that checked only the "Car"
        // tag would fire for both.
        auto* car = engine::GameObject::Create("vehicle_Buggy");
        car->SetTag("Car");
        car->AddComponent<AI>()->isPlayer = player;
        return car->AddComponent<engine::BoxCollider>();
    }
    std::vector<std::string> TutorialEvents() const {
        // rfind with position 0 works as a starts-with test. The events keep the order in which
        // they were recorded, so comparing the whole list also catches a missing, doubled or
        // misplaced one.
        std::vector<std::string> out;
        for (const auto& e : sink->events())
            if (e.eventId.rfind("Tutorial:", 0) == 0) out.push_back(e.eventId);
        return out;
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }

    /// The booster lesson's trigger with a scheme whose button it can show.
    BoosterActionTutorial* MakeBoosterLesson(std::shared_ptr<velmora::Control>& scheme) {
        // The scheme goes back through the reference so that the test can call onAction on it, as
        // a press of the booster button would. This button has no highlight, so the lesson also
        // has to run without one.
        auto* controller = engine::GameObject::Create("Controls")->AddComponent<velmora::ControlController>();
        scheme = std::make_shared<velmora::Control>();
        controller->curControl = scheme;
        scheme->_action = engine::GameObject::Create("ActionButton")->AddComponent<engine::RectTransform>();
        auto* trigger = engine::GameObject::Create("BoosterTrigger")->AddComponent<BoosterActionTutorial>();
        trigger->_inputController = controller;
        return trigger;
    }

    std::shared_ptr<engine::sdk::RecordingAnalyticsSink> sink = std::make_shared<engine::sdk::RecordingAnalyticsSink>();
    engine::Engine world;
    // Members are destroyed in reverse order, so this one goes before the engine that has it as a
    // module. TearDown therefore removes it first.
    engine::ScriptedInput keys;
};

// The arguments of show() are the text key, the delay in seconds, whether the game freezes, and
// whether the close button appears. The label is set at once, while visibility and the freeze wait
// together: 84 frames make 1.4 s, still short of 1.5, and 12 more make 1.6 s.
TEST_F(TutorialsTest, ADelayedToastShowsAfterItsDelayOrNeverWhenHiddenFirst) {
    TutorialToast* toast = MakeToast();
    toast->show("tutorial_NitroPractise", 1.5f, true, true);
    EXPECT_EQ(toast->_labelText->text(), "<color=#FFFFFF>text of tutorial_NitroPractise</color>");  // at once
    Frames(84);  // 1.4 s
    EXPECT_FALSE(toast->isVisible());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Frames(12);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    toast->closeButtonClick();
    EXPECT_FALSE(toast->isVisible());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Here hide() comes after 1.0 s, while the toast is still waiting. The next 120 frames run
    // well past the 1.5 s mark, so a pending show that was not cancelled would appear and freeze
    // the game with nobody expecting it.
    toast->show("tutorial_NitroPractise", 1.5f, true, true);
    Frames(60);
    toast->hide();
    Frames(120);
    EXPECT_FALSE(toast->isVisible());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// A toast that froze the game sets the scale back to 1 when hidden. One that did not freeze it
// must leave the scale alone, or it would end a slow motion that belongs to something else: the
// 0.5 set during the second case has to survive hide().
TEST_F(TutorialsTest, OnlyAPausingToastGivesTheTimeScaleBackWhenHidden) {
    struct Case {
        bool pause;
        float scaleAfterHide;
    };
    for (const Case c : {Case{true, 1.0f}, Case{false, 0.5f}}) {
        SCOPED_TRACE(c.pause);
        TutorialToast* toast = MakeToast();
        toast->show("tutorial_NitroPractise", 0.0f, c.pause, false);
        Frames(1);
        ASSERT_TRUE(toast->isVisible());
        EXPECT_FALSE(toast->_closeButton->gameObject()->activeSelf());
        // Someone else's slow motion while a plain toast shows.
        if (!c.pause) Time::SetTimeScale(0.5f);
        toast->hide();
        EXPECT_EQ(Time::timeScale(), c.scaleAfterHide);
        // The second case leaves the scale at 0.5, and its toast is still in the scene. Both are
        // cleared at once so that no case runs beside the toast of the one before.
        Time::SetTimeScale(1.0f);
        engine::Object::DestroyImmediate(toast->gameObject());
    }
}

// With a slow motion controller attached, the freeze must still hold. The 120 frames are 2 s of
// unscaled time, as long as a whole eased return, so a return started by mistake would have
// brought the scale back to 1 by the check. No frame runs between hide() and the last check, so
// the scale has to return at once.
TEST_F(TutorialsTest, TheFreezeHoldsWhileTheToastShows) {
    TutorialToast* toast = MakeToast();
    auto* slowMotion = engine::GameObject::Create("SlowMotion")->AddComponent<SlowMotionController>();
    toast->_slowMotion = slowMotion;
    toast->show("tutorial_NitroPractise", 0.0f, true, true);
    Frames(120);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    toast->hide();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The coroutine starts at a scale of 0, where scaled time stands still, so it can only finish by
// counting unscaled time. After 60 frames, or 1 s, it is half way; 122 frames are about 2.03 s,
// just past the end. The physics step must end at 0.02 s as well, not only the time scale.
TEST_F(TutorialsTest, TheEasedReturnReachesFullSpeedAfterTwoSecondsOfUnscaledTime) {
    auto* slowMotion = engine::GameObject::Create("SlowMotion")->AddComponent<SlowMotionController>();
    Time::SetTimeScale(0.0f);
    slowMotion->StartCoroutine(slowMotion->easedReturn());
    Frames(60);
    EXPECT_NEAR(Time::timeScale(), 0.5f, 0.03f);  // half way, the steepest point of the ease
    Frames(62);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f, 1e-6f);
}

// The first highlight waits 1 s: 55 frames are 0.92 s and show nothing, and 60 more reach 1.92 s,
// by which time the overlay has been at its peak of 0.7. All of this happens at a time scale of 0,
// because highlights have to blink during a frozen lesson.
TEST_F(TutorialsTest, HighlightsRunOnUnscaledTimeAndStopOnlyAtTheEndOfACycle) {
    Time::SetTimeScale(0.0f);  // a frozen tutorial
    ElementAccentuator* waiting = MakeAccentuator(1.0f);
    EXPECT_EQ(PeakAlpha(waiting, 55), 0.0f);  // still in its first second
    EXPECT_NEAR(PeakAlpha(waiting, 60), 0.7f, 0.02f);

    // A cycle is 10 / 3.5 s, about 172 frames; stop() half way lets it end and starts no new one.
    ElementAccentuator* looping = MakeAccentuator(0.0f);
    Frames(86);
    looping->stop();
    // With the 86 frames before stop(), these 90 make 176, just past the 172 of a cycle. The
    // overlay still shows in the second half, then fades out. The following 400 frames would hold
    // two more cycles, so an unchanged alpha proves that none began.
    EXPECT_GT(PeakAlpha(looping, 90), 0.5f);
    EXPECT_LT(Alpha(looping), 0.01f);
    EXPECT_EQ(PeakAlpha(looping, 400), Alpha(looping));

    // play() starts the cycles over.
    looping->play();
    EXPECT_NEAR(PeakAlpha(looping, 200), 0.7f, 0.02f);
}

// With a delay of -1 nothing blinks for 600 frames, or 10 s. accent(true) skips the wait, and 180
// frames are enough for a full cycle with its peak. Unlike stop(), forceStop() clears the overlay
// at once: no frame is ticked before the alpha is read.
TEST_F(TutorialsTest, AHighlightThatNeverWaitsOutBlinksOnlyWhenAccentedAtOnce) {
    ElementAccentuator* never = MakeAccentuator(-1.0f);
    EXPECT_EQ(PeakAlpha(never, 600), 0.0f);
    never->accent(true);
    EXPECT_NEAR(PeakAlpha(never, 180), 0.7f, 0.02f);

    never->forceStop();
    EXPECT_EQ(Alpha(never), 0.0f);
}

// The four lessons share one toast and run one after the other, so each has to leave it hidden and
// the time scale at 1 for the next. No ControlController exists in this test, so the steering
// lesson also has to work without one.
TEST_F(TutorialsTest, ALessonTriggerShowsItsTextOnceAndOnlyForThePlayersCar) {
    velmora::SettingManager::data().control = velmora::SettingData::ControlType::Joystick;
    struct Lesson {
        const char* name;
        engine::Component* (*add)(engine::GameObject*);
        const char* text;
    };
    // The lambdas capture nothing, so they convert to plain function pointers, and each returns
    // its lesson as the common Component base. That lets one loop drive four unrelated types
    // through OnTriggerEnter.
    const Lesson lessons[] = {
        {"Nitro", [](engine::GameObject* go) -> engine::Component* { return go->AddComponent<NitroTutorial>(); },
         "tutorial_NitroPractise"},
        {"Crash", [](engine::GameObject* go) -> engine::Component* { return go->AddComponent<CrashTutorial>(); },
         "tutorial_CrashPractise"},
        {"Repair", [](engine::GameObject* go) -> engine::Component* { return go->AddComponent<RepairTutorial>(); },
         "tutorial_RepairPractise"},
        {"Input", [](engine::GameObject* go) -> engine::Component* { return go->AddComponent<InputTutorial>(); },
         "tutorial_InputPractise_Joystick"},
    };
    TutorialToast* toast = MakeToast();
    for (const Lesson& lesson : lessons) {
        SCOPED_TRACE(lesson.name);
        if (!cobrill::LocaleManager::hasString(lesson.text))
            cobrill::LocaleManager::setString(lesson.text, std::string("text of ") + lesson.text);
        auto* volume = engine::GameObject::Create(std::string(lesson.name) + "Trigger");
        engine::Component* trigger = lesson.add(volume);

        // Debris and the opponents, who start ahead of the player, leave the lesson armed.
        trigger->OnTriggerEnter(engine::GameObject::Create("Cone")->AddComponent<engine::BoxCollider>());
        trigger->OnTriggerEnter(MakeCarCollider(false));
        Frames(1);
        EXPECT_FALSE(toast->isVisible());
        EXPECT_TRUE(volume->activeSelf());
        EXPECT_EQ(Time::timeScale(), 1.0f);

        // The player's car brings up the text, the close button and the freeze within one frame.
        // The trigger volume switches itself off at the same time, which is what keeps the lesson
        // from showing again on the next lap.
        trigger->OnTriggerEnter(MakeCarCollider(true));
        Frames(1);
        EXPECT_TRUE(toast->isVisible());
        EXPECT_EQ(toast->_labelText->text(), std::string("<color=#FFFFFF>text of ") + lesson.text + "</color>");
        EXPECT_TRUE(toast->_closeButton->gameObject()->activeSelf());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(volume->activeSelf());

        toast->closeButtonClick();
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(toast->isVisible());
    }
    // The list covers the whole loop, so it also shows that debris and opponents recorded nothing.
    // Only the steering lesson reports a start here; the other three report just their completion.
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"Tutorial:NitroPractise:Complete",
                                                          "Tutorial:CrashPractise:Complete",
                                                          "Tutorial:RepairPractise:Complete",
                                                          "Tutorial:InputPractise:Start",
                                                          "Tutorial:InputPractise:Complete"}));
}

/// The player's input scheme as the controller holds it: a root with one highlighted control and the booster
/// button, itself highlighted.
struct SchemeFixture {
    velmora::ControlController* controller = nullptr;
    std::shared_ptr<velmora::Control> scheme;
    ElementAccentuator* stick = nullptr;
    ElementAccentuator* booster = nullptr;
};

// The controls start hidden under an inactive root, with the highlight below it. Any collider
// reveals the root, but the toast, the freeze and the analytics events wait for the player's car,
// so the debris must leave the trigger armed.
TEST_F(TutorialsTest, TheSteeringLessonShowsTheControlsAndStopsTheirHighlightsWhenClosed) {
    velmora::SettingManager::data().control = velmora::SettingData::ControlType::Joystick;
    TutorialToast* toast = MakeToast();
    auto* controller = engine::GameObject::Create("Controls")->AddComponent<velmora::ControlController>();
    auto scheme = std::make_shared<velmora::Control>();
    auto* root = engine::GameObject::Create("JoystickRoot");
    root->SetActive(false);
    scheme->RootTransform = root;
    controller->curControl = scheme;
    ElementAccentuator* stick = MakeAccentuator(0.0f, root->transform());

    auto* trigger = engine::GameObject::Create("InputTrigger")->AddComponent<InputTutorial>();
    trigger->_inputController = controller;
    trigger->OnTriggerEnter(engine::GameObject::Create("Debris")->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(root->activeSelf());  // shown for any collider
    EXPECT_FALSE(toast->isVisible());

    trigger->OnTriggerEnter(MakeCarCollider(true));
    Frames(1);
    ASSERT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->_labelText->text(), "<color=#FFFFFF>text of tutorial_InputPractise_Joystick</color>");
    // These 30 frames are half a second of unscaled time in a frozen game, enough for a highlight
    // without delay to show.
    Frames(30);
    EXPECT_GT(Alpha(stick), 0.0f);

    // Closing the toast switches the highlight component off instead of letting its cycle run out.
    // The lesson must also take its listener off onHide: the toast is shared, and a listener left
    // behind would run again when another lesson's toast closes.
    toast->closeButtonClick();
    EXPECT_FALSE(stick->enabled());
    EXPECT_EQ(Alpha(stick), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(toast->onHide.HasListeners());
    EXPECT_EQ(TutorialEvents(),
              (std::vector<std::string>{"Tutorial:InputPractise:Start", "Tutorial:InputPractise:Complete"}));
}

// The button is hidden, and its highlight has a delay of -1, so both its appearance and its
// blinking have to come from the lesson. A handler is already set on onAction; the lesson adds its
// own reaction and must keep that one working.
TEST_F(TutorialsTest, TheBoosterLessonResumesOnlyWhenTheBoosterIsFired) {
    TutorialToast* toast = MakeToast();
    auto* controller = engine::GameObject::Create("Controls")->AddComponent<velmora::ControlController>();
    auto scheme = std::make_shared<velmora::Control>();
    controller->curControl = scheme;
    auto* button = engine::GameObject::Create("ActionButton");
    scheme->_action = button->AddComponent<engine::RectTransform>();
    ElementAccentuator* highlight = nullptr;
    {
        engine::GameObject::Create("Active", button->transform())->AddComponent<engine::Image>();
        highlight = button->AddComponent<ElementAccentuator>();
        highlight->delay = -1.0f;
    }
    button->SetActive(false);
    int earlierHandler = 0;
    scheme->onAction = [&] { ++earlierHandler; };

    auto* trigger = engine::GameObject::Create("BoosterTrigger")->AddComponent<BoosterActionTutorial>();
    trigger->_inputController = controller;
    trigger->OnTriggerEnter(MakeCarCollider(false));  // an opponent
    Frames(1);
    EXPECT_FALSE(toast->isVisible());

    trigger->OnTriggerEnter(MakeCarCollider(true));
    Frames(1);
    ASSERT_TRUE(toast->isVisible());
    // Without a close button, firing the booster is the way on from this lesson on a phone. The
    // 300 frames that follow, 5 s, show that the freeze does not run out by itself.
    EXPECT_FALSE(toast->_closeButton->gameObject()->activeSelf());
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(highlight->_isLooped);
    Frames(300);
    EXPECT_EQ(Time::timeScale(), 0.0f);  // nothing but the booster goes on

    // One call has to do two things: end the lesson, with its toast, freeze and highlight, and
    // pass the press on to the earlier handler. On the second call the count goes from 1 to 2, and
    // the single completion event in the list shows that the lesson did not react again.
    scheme->onAction();
    EXPECT_FALSE(toast->isVisible());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(highlight->_isLooped);
    EXPECT_EQ(earlierHandler, 1);
    scheme->onAction();  // later boosters reach only the earlier handler
    EXPECT_EQ(earlierHandler, 2);
    EXPECT_EQ(TutorialEvents(),
              (std::vector<std::string>{"Tutorial:BoosterPractise:Start", "Tutorial:BoosterPractise:Complete"}));
}

// At the keyboard the lessons name the keys, and Escape goes on from any frozen lesson, the booster's too,
// after which a booster fired later leaves the game running.
TEST_F(TutorialsTest, OnTheDesktopTheLessonsNameTheKeysAndEscapeNeverLeavesTheGameFrozen) {
    // SetUp has chosen the phone, so the platform is changed before the triggers exist. The
    // control setting stays at Joystick, yet the keyboard texts are expected: on the desktop the
    // platform decides the wording, not that setting.
    engine::InstallSettings::Set("platform", "desktop");
    TutorialToast* toast = MakeToast();
    std::shared_ptr<velmora::Control> scheme;
    BoosterActionTutorial* booster = MakeBoosterLesson(scheme);
    auto* input = engine::GameObject::Create("InputTrigger")->AddComponent<InputTutorial>();
    struct Case {
        engine::Component* trigger;
        const char* text;
    } cases[] = {{input, "tutorial_InputPractise_Keyboard"}, {booster, "tutorial_BoosterPractise_Keyboard"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.trigger->OnTriggerEnter(MakeCarCollider(true));
        Frames(2);
        ASSERT_TRUE(toast->isVisible());
        EXPECT_EQ(toast->_labelText->text(), std::string("<color=#FFFFFF>text of ") + c.text + "</color>");
        EXPECT_EQ(Time::timeScale(), 0.0f);
        // The key is pressed and released in separate frames because the lesson goes on at the
        // release. Both frames run at a time scale of 0, so the key has to be read without scaled
        // time.
        keys.PressKey("escape");
        Frames(1);
        EXPECT_TRUE(toast->isVisible());  // the press alone does not go on: the pause panel would take it too
        keys.ReleaseKey("escape");
        Frames(1);
        EXPECT_FALSE(toast->isVisible());
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    // Escape ended the booster lesson, so its reaction to onAction never ran during the lesson. If
    // that reaction were still live, this call would set the scale to 1 and unfreeze a game that
    // something else had paused.
    Time::SetTimeScale(0.0f);  // the pause menu, say
    scheme->onAction();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(toast->isVisible());
}

}  // namespace
