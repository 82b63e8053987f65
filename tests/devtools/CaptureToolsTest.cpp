/*
 * Runs the two screen capture components against a null render backend and checks the files, log
 * messages and clock settings they leave behind. The fixture gives each test its own scratch
 * working folder, turns dev mode on and lets the test drive frames through Tick. Fields are set
 * before the first tick, because they decide when shots are taken and how they are named. Console
 * state, the quit request and the working folder belong to the whole process, so the fixture
 * handles them before and after a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "devtools/CaptureFolder.h"
#include "devtools/ScreenCaptureAsync.h"
#include "devtools/ScreenCaptureSync.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/null/NullRenderBackend.h"
#include "engine/sdk/console/DebugConsole.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using engine::sdk::DebugConsole;

/// Capture paths are relative to the working folder: each test runs in a scratch one.
class CaptureToolsTest : public ::testing::Test {
protected:
    CaptureToolsTest() : render(backend) {
        // mkdtemp replaces the six X characters inside the buffer it is given, so the pattern has
        // to be a writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "velmora-capture-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        previous = fs::current_path();
        fs::current_path(dir);
        engine.AddModule(&render);
        DebugConsole::Reset();
        DebugConsole::SetDevMode(true);
        engine::Application::ClearQuitRequest();
    }
    ~CaptureToolsTest() override {
        // Members are destroyed in reverse order, render before engine, so the module is taken off
        // here while both still exist.
        engine.RemoveModule(&render);
        DebugConsole::Reset();
        engine::Application::ClearQuitRequest();
        // The process leaves the scratch folder before deleting it; the error code overload keeps
        // a failed delete from throwing out of the destructor.
        fs::current_path(previous);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A folder that cannot be opened reads as an empty list, and the sort is needed because
    // directory iteration has no set order.
    static std::vector<std::string> Files(const std::string& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    engine::Engine engine;
    engine::NullRenderBackend backend;
    engine::RenderModule render;
    engine::LogCapture log;
    std::string dir;
    fs::path previous;
};

TEST_F(CaptureToolsTest, TheFirstFreeFolderNameIsUsed) {
    EXPECT_EQ(CaptureFolder::Choose("Director/ScreenCaptureSync"), "Director/ScreenCaptureSync");
    fs::create_directories("Director/ScreenCaptureSync");
    fs::create_directories("Director/ScreenCaptureSync_1");
    EXPECT_EQ(CaptureFolder::Choose("Director/ScreenCaptureSync"), "Director/ScreenCaptureSync_2");
}

TEST_F(CaptureToolsTest, ActionModeShowsEachStepAloneAndQuitsAfterTheLast) {
    std::vector<engine::GameObject*> steps;
    for (const char* name : {"Wide", "Close", "Finish"}) steps.push_back(engine::GameObject::Create(name));
    auto* go = engine::GameObject::Create("Director");
    // The object stays inactive while the fields are filled in, so the component starts with the
    // finished settings.
    go->SetActive(false);
    auto* capture = go->AddComponent<cobrill::ScreenCaptureSync>();
    capture->isActionScenario = true;
    for (auto* s : steps) capture->actions.emplace_back(s);
    go->SetActive(true);

    // 1.5 s to the first step, then one every 0.5 s: the fourth call, at 3.0 s, quits.
    const float frame = 0.05f;
    // 59 frames of 0.05 s reach 2.95 s, just short of the quitting call; three more reach 3.10 s,
    // which leaves room for rounding in the summed time.
    for (int i = 0; i < 59; ++i) engine.Tick(frame);
    EXPECT_FALSE(engine::Application::isQuitRequested());
    EXPECT_TRUE(steps[2]->activeSelf());
    EXPECT_FALSE(steps[0]->activeSelf());
    for (int i = 0; i < 3; ++i) engine.Tick(frame);
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_FALSE(steps[2]->activeSelf());
    EXPECT_EQ(Files("Director/ScreenCaptureSync"),
              (std::vector<std::string>{"shot 0000.png", "shot 0001.png", "shot 0002.png"}));
    EXPECT_TRUE(log.contains("captureInvoker()"));
}

TEST_F(CaptureToolsTest, FrameModeFixesGameTimePerFrameAndNamesShotsByFrame) {
    auto* go = engine::GameObject::Create("Director");
    go->SetActive(false);
    auto* capture = go->AddComponent<cobrill::ScreenCaptureSync>();
    capture->frameRate = 25;
    go->SetActive(true);
    // The frame is passed as 0.3 s, yet game time must advance by 1/25 = 0.04 s while the
    // component is enabled. The last step shows the passed length coming back once it is disabled.
    engine.Tick(0.3f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 25.0f);
    engine.Tick(0.3f);
    EXPECT_EQ(Files("Director/ScreenCaptureSync"), (std::vector<std::string>{"shot 0001.png", "shot 0002.png"}));

    capture->SetEnabled(false);
    engine.Tick(0.3f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.3f);
}

TEST_F(CaptureToolsTest, ARecordingFillsTheRingAndASecondOneGoesOnCounting) {
    auto* go = engine::GameObject::Create("FilmCamera");
    go->AddComponent<engine::Camera>();
    auto* capture = go->AddComponent<pennock::ScreenCaptureAsync>();
    capture->width = 80;
    capture->height = 60;
    // A portion of 10 widens 80 by 8 and 60 by 6, giving the 88 x 66 frame that is also the size
    // of the saved picture.
    capture->safeFramePortion = 10;
    capture->bufferSize = 2;
    capture->frameRate = 20;
    capture->selfTimer = false;
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(capture->frameWidth(), 88);
    EXPECT_EQ(capture->frameHeight(), 66);
    EXPECT_TRUE(log.contains("frame size = 88 x 66", engine::LogLevel::Warning));

    // A recording ends by itself after two shots, as many as the ring holds. The limit of 120
    // ticks makes one that does not end fail the check instead of hanging.
    for (int i = 0; i < 120 && capture->isRecording(); ++i) engine.Tick(1.0f / 60.0f);
    EXPECT_FALSE(capture->isRecording());
    capture->SetRecording(true);
    for (int i = 0; i < 120 && capture->isRecording(); ++i) engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Files("Director/ScreenCaptureAsync"),
              (std::vector<std::string>{"shot 0000.png", "shot 0001.png", "shot 0002.png", "shot 0003.png"}));
    const auto picture = engine::Png::ReadFile("Director/ScreenCaptureAsync/shot 0003.png");
    EXPECT_EQ(picture.width, 88);
    EXPECT_EQ(picture.height, 66);
}

TEST_F(CaptureToolsTest, WithoutDevNothingIsCaptured) {
    DebugConsole::SetDevMode(false);
    engine::GameObject::Create("Director")->AddComponent<cobrill::ScreenCaptureSync>();
    engine.Tick(0.1f);
    EXPECT_TRUE(log.contains("ScreenCaptureSync needs --dev", engine::LogLevel::Warning));
    EXPECT_FALSE(fs::exists("Director"));
    EXPECT_EQ(engine::Time::captureFramerate(), 0);
}

}  // namespace
}  // namespace velmora
