#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/events/ComponentDispatcher.h"

namespace engine {
class Image;
}

namespace cobrill {

/// The scene's full-screen fade, on unscaled time so it runs while the game is paused. Reports "complete"
/// when a fade ends: once after a fade out (then it hides), every frame while a fade in holds the screen dark.
class ScreenOverlay : public ComponentDispatcher {
    ENGINE_COMPONENT(ScreenOverlay)
public:
    /// Longest frame a fade step honours, so a fade always takes several frames.
    static constexpr float kMaxStep = 0.035f;

    /// Throws std::runtime_error "ScreenOverlay instance is not initialized." when the scene has none.
    static ScreenOverlay* instance();

    /// Darkens the screen over `time` seconds after `delay`; a time of 0 or less ends on the first step.
    void fadeIn(float time, float delay, bool fadeVolume);
    /// Opaque at once, then clears over `time` seconds after `delay`.
    void fadeOut(float time, float delay, bool fadeVolume);
    bool objectEnabled() const;
    void updateImage();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Called just before each "complete"; optional.
    std::function<void()> onCompleteEvent;

    float fadeIntensity() const { return _fadeIntensity; }

private:
    void start(float intensity, float time, float delay, bool fadeVolume);

    engine::Ref<engine::Image> _overlayImage;
    float _fadeIntensity = 1.0f;
    float _fadeDelta = 0.0f;
    float _fadeDelay = 0.0f;
    bool _fadeVolume = false;
    unsigned _fadeCount = 0;

    static engine::Ref<ScreenOverlay>& _instance;
};

}  // namespace cobrill
