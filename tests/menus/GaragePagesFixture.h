// The shipped garage scene, headless, with a save that owns a car: the ground the page tests stand on.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "data/DataTestSupport.h"
#include "data/RegisterDataComponents.h"
#include "data/Save.h"
#include "engine/audio/AudioContent.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/platform/InstallSettings.h"
#include "engine/render/RenderContent.h"
#include "engine/sdk/share/ReviewPrompt.h"
#include "engine/sdk/share/ShareSheet.h"
#include "engine/sdk/social/SocialNetwork.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiContent.h"
#include "framework/FrameworkContent.h"
#include "race/RaceContent.h"
#include "devtools/DevtoolsContent.h"
#include "menus/MenusContent.h"
#include "menus/Showroom.h"
#include "menus/ShowroomMenu.h"
#include "race/ai/AIContent.h"
#include "race/flow/VelmoraContent.h"
#include "race/screens/RaceScreensContent.h"
#include "race/vehicles/VehicleContent.h"
#include "services/ServicesContent.h"
#include "services/social/FBDataManager.h"
#include "track/TrackComponents.h"

namespace pages_test {

using namespace velmora;

// One tick at 60 frames a second; Seconds turns durations into a number of these ticks.
constexpr float kFrame = 1.0f / 60.0f;

// A test calls OwnFirstCar, then Load, then acts and lets time pass with Frames or Seconds. The
// static lookups go through the current Showroom, so they need a loaded garage.
class GaragePagesTest : public datatest::DataTest {
protected:
    void SetUp() override {
        // The base fixture comes up first and goes down last, so the work in between runs inside
        // the environment it provides.
        DataTest::SetUp();
        // Addresses handed to the desktop opener must never start a browser from a test.
        if (const char* display = std::getenv("DISPLAY")) _display = display;
        // The old value is kept in _display first and put back in TearDown, because the
        // environment is shared by all tests in the process.
        unsetenv("DISPLAY");
        velmora::RaceContent::Register();
        MenusContent::Register();
        // The garage holds the debug console's components too, as the game ships it.
        velmora::DevtoolsContent::Register();
        // These services keep static state that outlives a test, so it is cleared before each one.
        engine::sdk::ShareSheet::ClearForTests();
        engine::sdk::ReviewPrompt::ClearForTests();
        engine::sdk::SocialNetwork::Reset();
        world.AddModule(&input);
    }
    void TearDown() override {
        engine::sdk::SocialNetwork::Reset();
        // Drops install settings a test has changed, so the next test starts from the stored ones.
        engine::InstallSettings::Reload();
        if (_display) setenv("DISPLAY", _display->c_str(), 1);
        DataTest::TearDown();
    }

    /// A save whose career car is an owned FormulaOne; the game mode is chosen, so no panel covers the car.
    void OwnFirstCar() {
        // Must come before the save is written: a first start of the settings deletes the save
        // file.
        velmora::SettingManager::instance().init();
        auto save = GameSaver::GameSave();
        save->car = "FormulaOne";
        CarSlotSaver car;
        car.name = "FormulaOne";
        save->cars.push_back(car);
        // Written to disk and read back, so the garage meets the save as a real start would load
        // it.
        GameSaver::SaveGame(false);
        GameSaver::LoadGame();
    }
    // A failed ASSERT leaves this helper but not the calling test, which then carries on.
    void Load() {
        engine::SceneManager::LoadScene("Garage");
        Frames(2);
        ASSERT_NE(velmora::Showroom::live(), nullptr) << "the garage scene did not load";
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }
    // The added half rounds to the nearest frame: 0.3 s is 18 frames, even if the division gives
    // 17.99.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    static velmora::ShowroomMenu* Menu() { return velmora::Showroom::current()->showroomMenu(); }
    /// Inactive objects included, which a scene-wide find skips.
    static engine::GameObject* Object(const std::string& path) {
        engine::Transform* t = Menu()->transform()->Find("Panel/" + path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    static bool Active(const std::string& path) {
        auto* go = Object(path);
        return go != nullptr && go->activeInHierarchy();
    }
    static std::string Text(const std::string& path) {
        auto* go = Object(path);
        auto* t = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
        // Sets a missing object or label apart from a label that is empty.
        return t != nullptr ? t->text() : "<none>";
    }
    static engine::Toggle* Toggle(const std::string& path) {
        auto* go = Object(path);
        return go != nullptr ? go->GetComponent<engine::Toggle>() : nullptr;
    }
    int Plays(const std::string& id) const {
        int n = 0;
        for (auto& c : engine::AudioSystem::nullBackend()->calls("play")) n += c.source == id ? 1 : 0;
        return n;
    }

    // Declared before world, so it is destroyed after the engine that holds a pointer to it.
    engine::ScriptedInput input;
    engine::Engine world;

private:
    // Empty when DISPLAY was not set at all, in which case TearDown leaves it unset.
    std::optional<std::string> _display;
};

}  // namespace pages_test
