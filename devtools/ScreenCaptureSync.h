#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace cobrill {

/// Numbered screenshots of the game view for trailers: one per frame at a fixed capture frame rate, or one
/// per scripted step (each step object shown alone), quitting after the last step. Needs --dev.
class ScreenCaptureSync : public engine::Component {
    ENGINE_COMPONENT(ScreenCaptureSync)
public:
    static constexpr float kFirstStepDelay = 1.5f;
    static constexpr float kStepInterval = 0.5f;

    ScreenCaptureSync();
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void captureInvoker();

    std::string folder = "Director/ScreenCaptureSync";
    int frameRate = 30;
    int sizeMultiplier = 1;
    bool isActionScenario = false;
    bool isActionName = false;
    std::string pattern;
    std::vector<engine::Ref<engine::GameObject>> actions;

    const std::string& saveFolder() const { return _saveFolder; }

private:
    int _actionIndex = 0;
    std::string _saveFolder;
    bool _capturing = false;
};

}  // namespace cobrill
