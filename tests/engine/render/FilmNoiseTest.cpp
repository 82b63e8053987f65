#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/platform/Png.h"
#include "engine/render/NoiseAndScratches.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlFilmNoise.h"

using namespace engine;

namespace {

bool SameFrame(const FilmNoise& a, const FilmNoise& b) {
    if (a.scratchCount != b.scratchCount || a.brightness != b.brightness || a.grainOffset.x != b.grainOffset.x)
        return false;
    for (int i = 0; i < a.scratchCount; ++i)
        if (a.scratches[static_cast<size_t>(i)].x != b.scratches[static_cast<size_t>(i)].x) return false;
    return true;
}

}  // namespace

// The film changes frame at its own rate: within one film frame the picture stays, the next one moves the grain
// and the light; a scratch keeps its place for a few frames, trembling, then jumps.
TEST(FilmNoiseTest, FramesFollowTheFilmRateAndStayInRange) {
    Engine engine;
    auto* effect = GameObject::Create("Camera")->AddComponent<NoiseAndScratches>();
    effect->filmFramesPerSecond = 10;
    effect->scratchCount = 8;
    effect->flicker = 0.1f;
    EXPECT_TRUE(SameFrame(effect->FrameAt(1.01f), effect->FrameAt(1.09f)));
    EXPECT_FALSE(SameFrame(effect->FrameAt(1.05f), effect->FrameAt(1.15f)));
    int jumps = 0, shown = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const FilmNoise now = effect->FrameAt(frame / 10.0f + 0.05f);
        const FilmNoise next = effect->FrameAt((frame + 1) / 10.0f + 0.05f);
        EXPECT_GE(now.brightness, 0.9f - 1e-6f);
        EXPECT_LE(now.brightness, 1.1f + 1e-6f);
        EXPECT_LE(now.scratchCount, 8);
        shown += now.scratchCount;
        for (int i = 0; i < now.scratchCount; ++i) {
            const auto& s = now.scratches[static_cast<size_t>(i)];
            EXPECT_GE(s.x, 0.0f);
            EXPECT_LE(s.x, 1.0f);
            EXPECT_GT(s.width, 0.5f);
            EXPECT_LE(std::fabs(s.strength), 1.0f);
        }
        if (now.scratchCount > 0 && next.scratchCount > 0) {
            const float moved = std::fabs(now.scratches[0].x - next.scratches[0].x);
            if (moved > 0.01f) ++jumps;
        }
    }
    EXPECT_GT(shown, 120 * 8 / 2) << "most scratches show most of the time";
    EXPECT_GT(jumps, 5);
    EXPECT_LT(jumps, 60) << "a scratch stays put for a few frames";

    // Out-of-range settings are held to what can be drawn.
    effect->scratchCount = 50;
    effect->grainIntensity = 3;
    effect->filmFramesPerSecond = 0;
    const FilmNoise clamped = effect->FrameAt(2.0f);
    EXPECT_LE(clamped.scratchCount, FilmNoise::kMaxScratches);
    EXPECT_EQ(clamped.grain, 1.0f);
}

namespace {

class FilmNoiseGlTest : public GlWindowTest {};

struct Picture {
    double r = 0, g = 0, b = 0, spread = 0;  // mean channels, and the spread of the grey value
};

Picture Measure(const PngImage& img, int x0, int y0, int x1, int y1) {
    Picture p;
    double sum = 0, sum2 = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* c = img.pixels.data() + (static_cast<size_t>(y) * img.width + x) * img.channels;
            p.r += c[0];
            p.g += c[1];
            p.b += c[2];
            const double grey = (c[0] + c[1] + c[2]) / 3.0;
            sum += grey;
            sum2 += grey * grey;
            ++n;
        }
    p.r /= n;
    p.g /= n;
    p.b /= n;
    p.spread = std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n)));
    return p;
}

}  // namespace

// Over a plain red picture the effect leaves a grainy sepia grey, darker in the corners; switched off, the red
// comes through untouched.
TEST_F(FilmNoiseGlTest, TurnsThePictureIntoGrainyTonedGreyOnlyWhileEnabled) {
    auto target = std::make_shared<RenderTexture>(120, 90, 16);
    Camera* cam = makeCamera();
    cam->SetBackgroundColor(Color(1, 0, 0));
    cam->SetTargetTexture(target);
    auto* film = cam->gameObject()->AddComponent<NoiseAndScratches>();
    film->grainIntensity = 0.3f;
    film->vignette = 0.6f;
    engine_.Tick(1.0f / 60);
    const PngImage toned = target->ReadRGB();
    const Picture middle = Measure(toned, 40, 30, 80, 60);
    // Red's grey is about 0.3 of white; the sepia keeps red above green above blue.
    EXPECT_NEAR((middle.r + middle.g + middle.b) / 3, 255 * 0.299 * 0.84, 25);
    EXPECT_GT(middle.r, middle.g);
    EXPECT_GT(middle.g, middle.b);
    EXPECT_GT(middle.spread, 4.0) << "grain";
    const Picture corner = Measure(toned, 0, 0, 12, 9);
    EXPECT_LT((corner.r + corner.g + corner.b) / 3, (middle.r + middle.g + middle.b) / 3) << "vignette";

    film->SetEnabled(false);
    engine_.Tick(1.0f / 60);
    const Picture plain = Measure(target->ReadRGB(), 0, 0, 120, 90);
    EXPECT_NEAR(plain.r, 255, 1);
    EXPECT_NEAR(plain.g, 0, 1);
    EXPECT_NEAR(plain.b, 0, 1);
    EXPECT_LT(plain.spread, 1.0);
}

// The picture goes through the effect a band of rows at a time: a white cube's edges stay where they were, and
// the vignette, without grain or scratches, darkens the top and bottom rows alike.
TEST_F(FilmNoiseGlTest, BandsKeepThePictureInPlace) {
    auto target = std::make_shared<RenderTexture>(120, 90, 16);
    Camera* cam = makeCamera();
    cam->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f));
    cam->SetTargetTexture(target);
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    GameObject* cube = makeCube("Cube", Vector3(0.7f, 3.35f, 0), Color(1, 1, 1), 2.3f);
    auto* film = cam->gameObject()->AddComponent<NoiseAndScratches>();
    film->grainIntensity = 0;
    film->scratchCount = 0;
    film->flicker = 0;
    film->vignette = 0;
    // The rows and columns of the picture whose grey is above a half.
    auto bright = [](const PngImage& img) {
        std::vector<int> rows, cols;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const std::uint8_t* c = img.pixels.data() + (static_cast<size_t>(y) * img.width + x) * img.channels;
                if (c[0] + c[1] + c[2] > 3 * 128) {
                    if (rows.empty() || rows.back() != y) rows.push_back(y);
                    cols.push_back(x);
                }
            }
        std::sort(cols.begin(), cols.end());
        cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
        return std::make_pair(rows, cols);
    };
    film->SetEnabled(false);
    engine_.Tick(1.0f / 60);
    const auto plain = bright(target->ReadRGB());
    ASSERT_FALSE(plain.first.empty());
    // Its top edge lies in the last, shorter band, its bottom edge in another.
    ASSERT_GT(plain.first.front(), 0);
    const int band = (90 + GlFilmNoise::kBands - 1) / GlFilmNoise::kBands;
    ASSERT_LT(plain.first.front(), 90 - (GlFilmNoise::kBands - 1) * band);
    film->SetEnabled(true);
    engine_.Tick(1.0f / 60);
    EXPECT_EQ(bright(target->ReadRGB()), plain);

    cube->SetActive(false);
    film->vignette = 0.8f;
    engine_.Tick(1.0f / 60);
    const PngImage shaded = target->ReadRGB();
    for (int y = 0; y < shaded.height / 2; ++y) {
        const Picture top = Measure(shaded, 0, y, shaded.width, y + 1);
        const Picture bottom = Measure(shaded, 0, shaded.height - 1 - y, shaded.width, shaded.height - y);
        EXPECT_NEAR(top.r, bottom.r, 1.0) << "row " << y;
    }
    EXPECT_LT(Measure(shaded, 0, 0, shaded.width, 1).r, Measure(shaded, 0, 44, shaded.width, 45).r);
}
