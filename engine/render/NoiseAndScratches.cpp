#include "engine/render/NoiseAndScratches.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/core/Time.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
// A scratch stays where it is for this many film frames, trembling a little, then jumps elsewhere.
constexpr long long kScratchLife = 6;

/// Uniform in [0, 1) from one output, the same on every platform.
float Unit(std::mt19937& g) { return static_cast<float>(g() >> 8) * (1.0f / 16777216.0f); }

std::mt19937 Source(long long frame, int salt) {
    std::seed_seq seed{static_cast<std::uint32_t>(frame), static_cast<std::uint32_t>(frame >> 32),
                       static_cast<std::uint32_t>(salt)};
    return std::mt19937(seed);
}
}  // namespace

FilmNoise NoiseAndScratches::FrameAt(float seconds) const {
    FilmNoise f;
    const float rate = std::max(filmFramesPerSecond, 1.0f);
    const long long frame = static_cast<long long>(std::floor(std::max(seconds, 0.0f) * rate));
    f.monochrome = monochrome;
    f.tone = sepia;
    f.grain = std::clamp(grainIntensity, 0.0f, 1.0f);
    f.grainSize = std::max(grainSize, 1.0f);
    f.scratch = std::clamp(scratchIntensity, 0.0f, 1.0f);
    f.vignette = std::clamp(vignette, 0.0f, 1.0f);

    std::mt19937 now = Source(frame, -1);
    f.grainOffset = {Unit(now) * 97.0f, Unit(now) * 89.0f};
    f.brightness = 1.0f + flicker * (Unit(now) * 2.0f - 1.0f);

    const int wanted = std::clamp(scratchCount, 0, FilmNoise::kMaxScratches);
    for (int i = 0; i < wanted; ++i) {
        std::mt19937 life = Source(frame / kScratchLife, i);
        if (Unit(life) < 0.3f) continue;  // this scratch rests for a while
        FilmNoise::Scratch& s = f.scratches[static_cast<size_t>(f.scratchCount++)];
        s.x = Unit(life);
        s.width = 0.6f + Unit(life);
        // Mostly light lines, as dust and scratches on a print show; now and then a dark one.
        s.strength = (Unit(life) < 0.8f ? 1.0f : -1.0f) * (0.4f + 0.6f * Unit(life));
        s.seed = Unit(life) * 50.0f;
        std::mt19937 tremble = Source(frame, 100 + i);
        s.x = std::clamp(s.x + (Unit(tremble) - 0.5f) * 0.006f, 0.0f, 1.0f);
    }
    return f;
}

void NoiseAndScratches::OnRenderImage(RenderBackend& backend, const RenderView& view) {
    backend.DrawFilmNoise(view, FrameAt(Time::unscaledTime()));
}

}  // namespace engine
