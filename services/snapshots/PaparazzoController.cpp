#include "services/snapshots/PaparazzoController.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"

namespace velmora {

PaparazzoController::PaparazzoController() {
    RegisterMethod("makePictureInvoker", &PaparazzoController::makePictureInvoker);
}

// A clone collects its own cameras and makes its own picture on creation.
PaparazzoController::PaparazzoController(const PaparazzoController& other) : engine::Component(other) {}

void PaparazzoController::Awake() {
    _cameraList.clear();
    for (engine::Camera* cam : GetComponentsInChildren<engine::Camera>(true)) {
        // Rendered on demand only: an enabled camera with no target would draw over the player's screen for
        // the half second its object is switched on before the picture.
        cam->SetEnabled(false);
        _cameraList.emplace_back(cam);
    }
    engine::Log::Info("cameraIndexList.Count = " + std::to_string(_cameraList.size()));
    _screenShotData = std::make_shared<ScreenshotData>(width, height);
}

void PaparazzoController::activate(const std::string& caption, const std::string& text, bool /*isGeneratedTrack*/) {
    gameObject()->SetActive(true);
    if (!_screenShotData) _screenShotData = std::make_shared<ScreenshotData>(width, height);
    _screenShotData->caption = caption;
    _screenShotData->text = text;
    chooseCamera();
    if (!_cameraCurrent) return;
    if (!IsInvoking("makePictureInvoker")) Invoke("makePictureInvoker", kPictureDelay);
}

void PaparazzoController::chooseCamera() {
    engine::Log::Info("PaparazzoController::chooseCamera()");
    std::erase_if(_cameraList, [](const engine::Ref<engine::Camera>& c) { return !c; });
    if (_cameraList.empty()) {
        // Nothing could take the picture: no step is scheduled and nothing is raised.
        engine::Log::Warning("PaparazzoController::chooseCamera(): the rig has no camera, no snapshot is taken.");
        _cameraCurrent = nullptr;
        return;
    }
    engine::Camera* previous = _cameraCurrent.get();
    engine::Camera* chosen = _cameraList[engine::Random::Range(0, static_cast<int>(_cameraList.size()))].get();
    // A camera replaced by a second call would otherwise stay on and keep drawing over the screen.
    if (previous && previous != chosen) previous->gameObject()->SetActive(false);
    _cameraCurrent = chosen;
    chosen->gameObject()->SetActive(true);
}

void PaparazzoController::makePictureInvoker() {
    engine::Log::Info("PaparazzoController::makePictureInvoker()");
    engine::Camera* cam = _cameraCurrent.get();
    if (!cam) return;  // destroyed while the step was pending
    // Rendering into the target draws the canvases bound to the camera (the results table, the share bar) too.
    cam->SetTargetTexture(_screenShotData->renderTexture());
    cam->Render();
    cam->SetTargetTexture(nullptr);
    cam->gameObject()->SetActive(false);
    if (onCompleteEvent.HasListeners()) onCompleteEvent(getScreenShotData());
}

std::shared_ptr<ScreenshotData> PaparazzoController::getScreenShotData() {
    if (_screenShotData) _screenShotData->readPixels();
    return _screenShotData;
}

ENGINE_REGISTER_COMPONENT(PaparazzoController) {}

}  // namespace velmora
