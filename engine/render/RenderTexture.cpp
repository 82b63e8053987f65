/*
 * Keeps a target's size and settings on the CPU side, while the backend makes the GPU part on
 * Create(). Release() drops that part, and a later Create() makes it again. Sizes and sample
 * counts below 1 are raised to 1.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
// Not owned; the destructor clears it when the active target goes away.
RenderTexture* g_active = nullptr;
}

RenderTexture::RenderTexture(int width, int height, int depth, int antiAliasing)
    : depth_(depth), antiAliasing_(std::max(1, antiAliasing)) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    wrapMode_ = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() {
    if (g_active == this) g_active = nullptr;
}

void RenderTexture::Create() {
    if (!gpu) RenderBackend::current().CreateTarget(*this);
}

void RenderTexture::Release() { gpu.reset(); }

RenderTexture* RenderTexture::active() { return g_active; }
void RenderTexture::SetActive(RenderTexture* target) { g_active = target; }

// Drops alpha and flips the rows: in an image 4 high, row 0 as read lands in row 3. A failed read
// returns the image as default-constructed.
PngImage RenderTexture::ReadRGB() {
    PngImage img;
    std::vector<Color32> px;
    if (!RenderBackend::current().ReadPixels(this, 0, 0, width_, height_, px)) return img;
    img.width = width_;
    img.height = height_;
    img.channels = 3;
    img.pixels.resize(static_cast<size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Color32& c = px[static_cast<size_t>(y) * width_ + x];
            std::uint8_t* p = img.pixels.data() + (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 3;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    return img;
}

}  // namespace engine
