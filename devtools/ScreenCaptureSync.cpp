/*
 * Takes screenshots in one of two modes chosen by isActionScenario. In frame mode Update saves a
 * picture at each frame while the capture frame rate is fixed; in scenario mode a repeating call
 * walks through the step objects. OnEnable picks the folder and starts the mode, and OnDisable
 * undoes it.
 */
#include "devtools/ScreenCaptureSync.h"

#include <filesystem>

#include "devtools/CaptureFolder.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Formatter.h"
#include "engine/render/ScreenCapture.h"
#include "engine/sdk/console/DebugConsole.h"

namespace cobrill {

// InvokeRepeating and CancelInvoke use the method by this name, so the strings must stay the same.
ScreenCaptureSync::ScreenCaptureSync() { RegisterMethod("captureInvoker", &ScreenCaptureSync::captureInvoker); }

void ScreenCaptureSync::OnEnable() {
    if (!engine::sdk::DebugConsole::devMode()) {
        engine::Log::Warning("ScreenCaptureSync needs --dev");
        return;
    }
    _saveFolder = velmora::CaptureFolder::Choose(folder);
    std::error_code ec;
    std::filesystem::create_directories(_saveFolder, ec);
    if (ec) engine::Log::Error("ScreenCaptureSync: cannot create '" + _saveFolder + "': " + ec.message());
    // Enabling the component again starts from the first step, in a newly chosen folder.
    _actionIndex = 0;
    _capturing = true;
    if (isActionScenario) {
        // With these constants the calls are due after 1.5, 2.0, 2.5 seconds and so on.
        InvokeRepeating("captureInvoker", kFirstStepDelay, kStepInterval);
    } else {
        engine::Time::SetCaptureFramerate(frameRate);
    }
}

void ScreenCaptureSync::OnDisable() {
    // Without developer mode nothing was started, so there is no frame rate or repeating call to
    // undo.
    if (!_capturing) return;
    _capturing = false;
    CancelInvoke("captureInvoker");
    if (!isActionScenario) engine::Time::SetCaptureFramerate(0);
}

void ScreenCaptureSync::Update() {
    if (!_capturing || isActionScenario) return;
    // The number is the engine's frame count, so the first file carries the frame at which
    // capturing began and not necessarily 0.
    engine::ScreenCapture::CaptureScreenshot(
        engine::Formatter::Format("{0}/shot {1:D04}.png", _saveFolder, engine::Time::frameCount()), sizeMultiplier);
}

void ScreenCaptureSync::captureInvoker() {
    engine::Log::Info("captureInvoker()");
    // Runs before the end check, so the call after the last step hides every step. With 3 steps,
    // calls one to three capture steps 0 to 2 and the fourth quits the game.
    for (int i = 0; i < static_cast<int>(actions.size()); ++i)
        if (auto* step = actions[i].get()) step->SetActive(i == _actionIndex);
    if (_actionIndex >= static_cast<int>(actions.size())) {
        CancelInvoke("captureInvoker");
        engine::Application::Quit();
        return;
    }
    auto* step = actions[_actionIndex].get();
    // An empty step reference falls back to the number. Named steps need distinct names, because
    // the name alone makes up the file name.
    const std::string file = isActionName && step != nullptr
                                 ? engine::Formatter::Format("{0}/{1}.png", _saveFolder, step->name())
                                 : engine::Formatter::Format("{0}/shot {1:D04}.png", _saveFolder, _actionIndex);
    engine::ScreenCapture::CaptureScreenshot(file, sizeMultiplier);
    ++_actionIndex;
}

ENGINE_REGISTER_COMPONENT(ScreenCaptureSync) {
    type.field("folder", &ScreenCaptureSync::folder)
        .field("frameRate", &ScreenCaptureSync::frameRate)
        .field("sizeMultiplier", &ScreenCaptureSync::sizeMultiplier)
        .field("isActionScenario", &ScreenCaptureSync::isActionScenario)
        .field("isActionName", &ScreenCaptureSync::isActionName)
        .field("pattern", &ScreenCaptureSync::pattern)
        .field("actions", &ScreenCaptureSync::actions);
}

}  // namespace cobrill
