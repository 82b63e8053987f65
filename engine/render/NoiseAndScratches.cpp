#include "engine/render/NoiseAndScratches.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
// A scratch stays where it is for this many film frames, trembling a little, then jumps elsewhere.
constexpr long long kScratchLife = 6;

/// The numbers of one film frame (and one salt): a SplitMix64 stream, the same on every platform. Seeding a
/// Mersenne twister for each of them cost more than the rest of a race's frame.
class Stream {
public:
    Stream(long long frame, int salt)
        : state_(Mix(static_cast<std::uint64_t>(frame) ^ Mix(static_cast<std::uint64_t>(salt) + kGolden))) {}
    /// Uniform in [0, 1), from the top 24 bits of the next output.
    float Unit() { return static_cast<float>(Mix(state_ += kGolden) >> 40) * (1.0f / 16777216.0f); }

private:
    static constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ull;
    static std::uint64_t Mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};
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

    Stream now(frame, -1);
    f.grainOffset = {now.Unit() * 97.0f, now.Unit() * 89.0f};
    f.brightness = 1.0f + flicker * (now.Unit() * 2.0f - 1.0f);

    const int wanted = std::clamp(scratchCount, 0, FilmNoise::kMaxScratches);
    for (int i = 0; i < wanted; ++i) {
        Stream life(frame / kScratchLife, i);
        if (life.Unit() < 0.3f) continue;  // this scratch rests for a while
        FilmNoise::Scratch& s = f.scratches[static_cast<size_t>(f.scratchCount++)];
        s.x = life.Unit();
        s.width = 0.6f + life.Unit();
        // Mostly light lines, as dust and scratches on a print show; now and then a dark one.
        s.strength = (life.Unit() < 0.8f ? 1.0f : -1.0f) * (0.4f + 0.6f * life.Unit());
        s.seed = life.Unit() * 50.0f;
        Stream tremble(frame, 100 + i);
        s.x = std::clamp(s.x + (tremble.Unit() - 0.5f) * 0.006f, 0.0f, 1.0f);
    }
    return f;
}

void NoiseAndScratches::OnRenderImage(RenderBackend& backend, const RenderView& view) {
    backend.DrawFilmNoise(view, FrameAt(Time::unscaledTime()));
}

}  // namespace engine
