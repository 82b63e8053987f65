#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace engine {
class Text;
}

namespace velmora {

/// Developer overlay: the frames of the last second over their running average, coloured against the
/// target frame rate.
class FPSDisplay : public engine::Component {
    ENGINE_COMPONENT(FPSDisplay)
public:
    /// True while a live overlay's object is active.
    static bool DEBUG();
    /// Shows or hides the live overlay; nothing without one.
    static void setDEBUG(bool value);
    /// Throws std::runtime_error "FPSDisplay instance is not initialized." without a live overlay.
    static FPSDisplay* instance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Color lowFPSColor = engine::Color(1, 0, 0, 1);
    engine::Color highFPSColor = engine::Color(0, 1, 0, 1);
    int lowFPS = 0;
    int highFPS = 0;

    float currentAvgFPS() const { return _currentAvgFPS; }

private:
    void readTargetFrameRate();

    int _fps = 0;
    int _fpsPrev = 0;
    float _timeSinceLevelLoad = 0;
    engine::Ref<engine::Text> _frameCounterText;
    // Negative so that the first five seconds stay out of the average.
    int _qty = -5;
    float _currentAvgFPS = 0;

    static engine::Ref<FPSDisplay>& _instance;
};

}  // namespace velmora
