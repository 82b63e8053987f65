/*
 * Renders a camera into an off-screen target, copies the pixels into textures allocated beforehand
 * and writes them to disk in one go. Start sets everything up and marks the component active;
 * Update does nothing before that. Update times the pictures, takePicture fills the next texture,
 * and flush saves the full set and frees the slots for another recording.
 */
#include "devtools/ScreenCaptureAsync.h"

#include <filesystem>
#include <string_view>

#include "devtools/CaptureFolder.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Formatter.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/sdk/console/DebugConsole.h"

namespace pennock {

void ScreenCaptureAsync::Start() {
    if (!engine::sdk::DebugConsole::devMode()) {
        engine::Log::Warning("ScreenCaptureAsync needs --dev");
        return;
    }
    _width = width;
    _height = height;
    // The division is in whole numbers: 800 x 600 with a portion of 10 gives 880 x 660. The test
    // also keeps a portion of 0 from dividing.
    if (safeFramePortion >= 1) {
        _width += width / safeFramePortion;
        _height += height / safeFramePortion;
    }
    engine::Log::Warning("frame size = " + std::to_string(_width) + " x " + std::to_string(_height));
    _screenShotList.clear();
    for (int i = 0; i < bufferSize; ++i)
        _screenShotList.push_back(std::make_shared<engine::Texture2D>(_width, _height, engine::TextureFormat::RGB24, false));
    // A rate of 30 gives about 0.033 seconds between pictures; a rate of 0 or less falls back to
    // one second.
    _interval = frameRate > 0 ? 1.0f / static_cast<float>(frameRate) : 1.0f;
    engine::FrameRate::SetTargetFrameRate(frameRate);
    if (!selfTimer) _isRecording = true;
    _camera = GetComponent<engine::Camera>();
    _renderTexture = std::make_shared<engine::RenderTexture>(_width, _height, 16, antiAliasing);
    // Only the name is chosen here; flush creates the folder, so a run that never fills its buffer
    // leaves none behind.
    _saveFolder = velmora::CaptureFolder::Choose(folder);
    _active = true;
}

void ScreenCaptureAsync::Update() {
    if (!_active) return;
    if (selfTimer) {
        if (engine::Input::GetKeyDown("r")) _isRecording = true;
        // Stopping keeps the pictures already taken, and a later start goes on filling the same
        // buffer.
        if (engine::Input::GetKeyDown("t")) _isRecording = false;
    }
    if (!_isRecording) return;
    if (_counter > _interval) {
        takePicture();
        // The last free slot has just been filled, so the set is written and recording stops until
        // it is switched on again.
        if (_screenIndex >= static_cast<int>(_screenShotList.size())) {
            flush();
            _isRecording = false;
        }
        _counter = 0.0f;
    } else {
        _counter += engine::Time::deltaTime();
    }
}

void ScreenCaptureAsync::takePicture() {
    if (_screenIndex >= static_cast<int>(_screenShotList.size())) return;
    auto* camera = _camera.get();
    if (camera == nullptr) {
        engine::Log::Warning("ScreenCaptureAsync: no camera on '" + name() + "'");
        return;
    }
    // The camera's target and the active render texture are both remembered and restored below;
    // otherwise the camera would go on drawing off-screen after the picture.
    auto previousTarget = camera->targetTexture();
    camera->SetTargetTexture(_renderTexture);
    camera->Render();
    auto* previousActive = engine::RenderTexture::active();
    // ReadPixels copies from the active render texture, so the target must be made active first.
    engine::RenderTexture::SetActive(_renderTexture.get());
    auto& picture = *_screenShotList[_screenIndex];
    picture.ReadPixels(engine::Rect(0, 0, static_cast<float>(_width), static_cast<float>(_height)), 0, 0);
    picture.Apply();
    engine::RenderTexture::SetActive(previousActive);
    camera->SetTargetTexture(previousTarget);
    ++_screenIndex;
}

void ScreenCaptureAsync::flush() {
    std::error_code ec;
    std::filesystem::create_directories(_saveFolder, ec);
    for (const auto& picture : _screenShotList) {
        const auto png = picture->EncodeToPNG();
        // The file number runs on across flushes: with 30 slots the first recording ends at "shot
        // 0029.png" and the next begins at "shot 0030.png". It advances even when a write fails,
        // which leaves a gap.
        const std::string file = engine::Formatter::Format("{0}/shot {1:D04}.png", _saveFolder, _fileIndex++);
        try {
            engine::FileSystem::WriteAllText(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        } catch (const std::exception& e) {
            // A failed write is logged and the remaining pictures are still tried.
            engine::Log::Error(std::string("ScreenCaptureAsync: ") + e.what());
        }
    }
    engine::Log::Warning("Pictures flushed");
    _screenIndex = 0;
}

ENGINE_REGISTER_COMPONENT(ScreenCaptureAsync) {
    type.field("folder", &ScreenCaptureAsync::folder)
        .field("width", &ScreenCaptureAsync::width)
        .field("height", &ScreenCaptureAsync::height)
        .field("safeFramePortion", &ScreenCaptureAsync::safeFramePortion)
        .field("frameRate", &ScreenCaptureAsync::frameRate)
        .field("bufferSize", &ScreenCaptureAsync::bufferSize)
        .field("selfTimer", &ScreenCaptureAsync::selfTimer)
        .field("antiAliasing", &ScreenCaptureAsync::antiAliasing);
}

}  // namespace pennock
