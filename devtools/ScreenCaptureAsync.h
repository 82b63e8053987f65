#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class RenderTexture;
class Texture2D;
}  // namespace engine

namespace pennock {

/// Records the camera of its object into a ring of pictures at a set frame rate and writes them as numbered
/// PNG files when the ring is full. With selfTimer, key R starts and T stops a recording. Needs --dev.
class ScreenCaptureAsync : public engine::Component {
    ENGINE_COMPONENT(ScreenCaptureAsync)
public:
    void Start() override;
    void Update() override;

    std::string folder = "Director/ScreenCaptureAsync";
    int width = 800;
    int height = 600;
    /// When 1 or more, each side grows by its own length divided by this.
    int safeFramePortion = 0;
    int frameRate = 30;
    int bufferSize = 30;
    bool selfTimer = true;
    int antiAliasing = 8;

    int frameWidth() const { return _width; }
    int frameHeight() const { return _height; }
    bool isRecording() const { return _isRecording; }
    void SetRecording(bool recording) { _isRecording = recording; }
    const std::string& saveFolder() const { return _saveFolder; }

private:
    void takePicture();
    void flush();

    bool _active = false;
    int _width = 0;
    int _height = 0;
    bool _isRecording = false;
    float _interval = 1.0f;
    engine::Ref<engine::Camera> _camera;
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    std::vector<std::shared_ptr<engine::Texture2D>> _screenShotList;
    int _screenIndex = 0;
    int _fileIndex = 0;
    float _counter = 0.0f;
    std::string _saveFolder;
};

}  // namespace pennock
