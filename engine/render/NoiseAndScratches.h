#pragma once
#include "engine/math/Color.h"
#include "engine/render/FilmNoise.h"
#include "engine/render/ImageEffect.h"

namespace engine {

/// The look of an old silent picture over a camera's view: grey toned picture, grain, vertical scratches that
/// jump every few film frames, a flicker and darker corners. It runs on unscaled time, so the film keeps
/// rolling while the game is paused.
class NoiseAndScratches : public ImageEffect {
    ENGINE_COMPONENT(NoiseAndScratches)
public:
    float grainIntensity = 0.2f;     ///< 0..1
    float grainSize = 2.0f;          ///< pixels per grain
    float scratchIntensity = 0.5f;   ///< 0..1
    int scratchCount = 3;            ///< at most FilmNoise::kMaxScratches
    float filmFramesPerSecond = 18.0f;
    float flicker = 0.06f;           ///< the light varies by this share each film frame
    float vignette = 0.4f;           ///< 0..1
    bool monochrome = true;
    Color sepia{0.94f, 0.87f, 0.72f, 1.0f};

    void OnRenderImage(RenderBackend& backend, const RenderView& view) override;
    /// The film frame shown at `seconds` of unscaled time: the same time gives the same frame.
    FilmNoise FrameAt(float seconds) const;
};

}  // namespace engine
