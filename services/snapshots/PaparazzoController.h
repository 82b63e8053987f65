#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/snapshots/ScreenshotData.h"

namespace engine {
class Camera;
}

namespace velmora {

/// A rig of child cameras that takes share pictures: `activate` stores the texts and switches on one camera
/// picked at random; half a second of game time later that camera renders one frame, with the canvases bound
/// to it, into an 800 × 400 picture, which is raised through `onCompleteEvent`. Every snapshot reuses the same
/// picture. The rig's cameras never draw on the screen.
class PaparazzoController : public engine::Component {
    ENGINE_COMPONENT(PaparazzoController)
public:
    static constexpr int width = 800;
    static constexpr int height = 400;
    static constexpr float kPictureDelay = 0.5f;

    PaparazzoController();
    PaparazzoController(const PaparazzoController& other);

    /// Handlers remove themselves when called; a destroyed receiver is skipped.
    engine::Event<std::shared_ptr<ScreenshotData>> onCompleteEvent;

    void Awake() override;

    /// Starts a snapshot. `isGeneratedTrack` is for the race rig; the base ignores it.
    virtual void activate(const std::string& caption, const std::string& text, bool isGeneratedTrack);
    /// Copies the last rendered frame into the picture and returns the snapshot.
    std::shared_ptr<ScreenshotData> getScreenShotData();

    /// The rig's cameras, inactive ones included, in hierarchy order.
    const std::vector<engine::Ref<engine::Camera>>& cameras() const { return _cameraList; }

protected:
    engine::Ref<engine::Camera> _cameraCurrent;

private:
    void chooseCamera();
    void makePictureInvoker();

    std::shared_ptr<ScreenshotData> _screenShotData;
    std::vector<engine::Ref<engine::Camera>> _cameraList;
};

}  // namespace velmora
