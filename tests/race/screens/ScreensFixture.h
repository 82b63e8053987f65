/*
 * Runs race screens in a small engine world without a real race level, sound device or clock.
 * SetUp registers a recording level as the current RaceScreensHost, so what the screens ask of
 * their host ends up as counters and strings a test can read. Time passes only when a helper such
 * as Frames ticks the world. A derived fixture calls ScreensTest::SetUp before building its own
 * objects, so that host, sounds and overlay are already in place.
 */
#pragma once
// A pause panel built as the race menu holds it, a recording race level, sounds on the null backend and a
// manual clock.
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "framework/overlay/ScreenOverlay.h"
#include "race/screens/NotificationToast.h"
#include "race/screens/PausePanel.h"
#include "race/screens/RaceScreensHost.h"
#include "race/screens/RetireConfirmationPanel.h"

namespace screensfx {

inline constexpr float kFrame = 1.0f / 60.0f;

/// Passes the pause request on by name while the panel is visible, as the race level does.
class FakeRaceLevel : public RaceScreensHost {
public:
    // Not owned, and null until MakePausePanel sets it; without a panel, pause requests are
    // dropped.
    PausePanel* panel = nullptr;
    int raceStarts = 0;
    int finishes = 0;
    int resultTables = 0;
    std::vector<std::string> paparazzo;

    // Reads the global time scale instead of a stored flag, so it reports what the panel really
    // did with a request.
    bool pauseGame() const override { return engine::Time::timeScale() == 0.0f; }
    void setPauseGame(bool value) override {
        if (panel != nullptr && panel->gameObject()->activeInHierarchy())
            panel->CallMethod("pause", value ? "True" : "False");
    }
    void StartRace() override { ++raceStarts; }
    void finish() override {
        ++finishes;
        if (panel != nullptr) panel->setVisible(false);
    }
    void showResultTable() override { ++resultTables; }
    // Null unless a fixture supplies one; the level only passes the pointer on.
    NotificationToast* toast = nullptr;
    NotificationToast* notificationToast() override { return toast; }
    bool paparazzoFails = false;
    void activatePaparazzo(const std::string& caption, const std::string& text, bool generated) override {
        // Throws before anything is recorded, so a failed snapshot leaves the list as it was.
        if (paparazzoFails) throw std::runtime_error("no camera in the snapshot rig");
        // One entry joins the three arguments with bars, for example "caption|text|career".
        paparazzo.push_back(caption + "|" + text + "|" + (generated ? "generated" : "career"));
    }
};

inline engine::GameObject* Child(engine::Transform* parent, const std::string& name) {
    return engine::GameObject::Create(name, parent);
}

// Creates one audio source per id, on a child named after it. All of them share one clip, so a
// sound can be told apart only by its source, which is what PlayedSources returns.
inline velmora::SoundPlayer* MakeSoundPlayer(std::initializer_list<const char*> ids) {
    auto* go = engine::GameObject::Create("SoundPlayer");
    auto* player = go->AddComponent<velmora::SoundPlayer>();
    auto clip = engine::AudioClip::LoadWav(std::string(VELMORA_SOURCE_DIR) + "/content/sounds/button_click.wav");
    for (const char* id : ids) {
        auto* source = engine::GameObject::Create(id, go->transform())->AddComponent<engine::AudioSource>();
        source->SetClip(clip);
    }
    return player;
}

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Selected before any audio source exists, so no sound of the test goes to a real device.
        engine::AudioSystem::UseNullBackend();
        world.AddModule(&input);
        RaceScreensHost::SetCurrentForTests(&level);
        MakeSoundPlayer({"ButtonClick", "TrafficLight_1", "TrafficLight_2", "TrafficLight_3", "RaceFinish"});
        engine::GameObject::Create("ScreenOverlay")->AddComponent<cobrill::ScreenOverlay>();
    }
    void TearDown() override {
        // The host pointer is global and the level is a member of this fixture, so it must be
        // cleared before the level is destroyed.
        RaceScreensHost::SetCurrentForTests(nullptr);
        // The time scale is global too: a test that ends while paused would leave it at 0 for the
        // next one.
        engine::Time::SetTimeScale(1.0f);
    }

    /// "PausePanel" with its countdown of `lights` lights, pause menu buttons and both dialogs.
    PausePanel* MakePausePanel(int lights = 3) {
        // The whole tree is built within one batch, and components such as TrafficLights are added
        // after their children, so the parts they work with are there when the batch ends.
        // Renaming a child here can break a screen that finds it by name.
        world.BeginCreationBatch();
        auto* root = engine::GameObject::Create("PausePanel");
        auto* tl = Child(root->transform(), "TrafficLights");
        Child(tl->transform(), "WhiteLine");
        auto* buttons = Child(tl->transform(), "ButtonLine");
        for (const char* b : {"Resume", "Quit", "Retire"}) Child(buttons->transform(), b);
        auto* colors = Child(tl->transform(), "ColorLine");
        for (int i = 0; i < lights; ++i) Child(colors->transform(), "Light" + std::to_string(i + 1));
        tl->AddComponent<TrafficLights>();
        Child(root->transform(), "PauseButton");
        Child(root->transform(), "QuitConfirmation")->AddComponent<ConfirmationPanel>();
        auto* retire = Child(root->transform(), "RetireConfirmation");
        auto* retirePanel = retire->AddComponent<RetireConfirmationPanel>();
        retirePanel->_chargeTransform = Child(retire->transform(), "Charge")->transform();
        retirePanel->_retireTransform = Child(retire->transform(), "Retire")->transform();
        auto* panel = root->AddComponent<PausePanel>();
        world.EndCreationBatch();
        // From here on, setPauseGame and finish on the level reach this panel.
        level.panel = panel;
        return panel;
    }

    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }
    /// Frames until the countdown has no listener left; -1 when it does not end within `limit`.
    int FramesUntilCountdownEnds(PausePanel* panel, int limit = 1000, float dt = kFrame) {
        // Counts from 1, so the result is the number of ticks made, including the one that removed
        // the last listener.
        for (int i = 1; i <= limit; ++i) {
            world.Tick(dt);
            if (!panel->_trafficLights->onCompleteEvent.HasListeners()) return i;
        }
        return -1;
    }
    void TapEscape() {
        input.PressKey("escape");
        world.Tick(kFrame);
        // Released after the tick, so the key is down for exactly one frame; the world sees the
        // release at the caller's next tick.
        input.ReleaseKey("escape");
    }
    // A null transform counts as inactive, so a reference that was never set reads as not shown.
    static bool Active(engine::Transform* t) { return t != nullptr && t->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::Ref<engine::Transform>& t) { return Active(t.get()); }

    std::vector<std::string> PlayedSources() const {
        std::vector<std::string> out;
        for (auto& c : engine::AudioSystem::nullBackend()->calls("play")) out.push_back(c.source);
        return out;
    }

    // The input module and the level outlive the world that refers to them.
    engine::ScriptedInput input;
    FakeRaceLevel level;
    // Members are destroyed in reverse order, so the world has to stay the last of the three to go
    // first.
    engine::Engine world;
};

}  // namespace screensfx
