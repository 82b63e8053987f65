#include "engine/render/Texture2D.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : format_(format), mipmaps_(mipmaps) {
    Resize(width, height);
}

void Texture2D::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // White, made when first read or written: a picture that waits for its first capture costs nothing till then.
    pixels_.clear();
    pixels_.shrink_to_fit();
    ++version_;
}

std::vector<Color32>& Texture2D::pixels() const {
    const size_t count = static_cast<size_t>(width_) * height_;
    if (pixels_.size() != count) pixels_.assign(count, Color32(255, 255, 255, 255));
    return pixels_;
}

const std::vector<Color32>& Texture2D::GetPixels32() const { return pixels(); }

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (width_ == 0 || height_ == 0) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    if (pixels_.empty()) return Color32(255, 255, 255, 255);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, const Color32& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels()[static_cast<size_t>(y) * width_ + x] = c;
}

void Texture2D::SetPixels32(std::vector<Color32> pixels) {
    if (pixels.size() != static_cast<size_t>(width_) * height_)
        throw std::invalid_argument("Texture2D::SetPixels32: expected " + std::to_string(width_ * height_) + " pixels.");
    pixels_ = std::move(pixels);
}

void Texture2D::Apply() { ++version_; }

bool Texture2D::LoadImage(std::span<const std::uint8_t> png) {
    PngImage img;
    try {
        img = Png::Decode(png);
    } catch (const std::exception& e) {
        Log::Warning(std::string("Texture2D::LoadImage: ") + e.what());
        return false;
    }
    width_ = img.width;
    height_ = img.height;
    format_ = img.channels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    pixels_.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = img.pixels.data() + static_cast<size_t>(height_ - 1 - y) * width_ * img.channels;
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t* p = row + x * img.channels;
            pixels_[static_cast<size_t>(y) * width_ + x] = Color32(p[0], p[1], p[2], img.channels == 4 ? p[3] : 255);
        }
    }
    ++version_;
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto t = std::make_shared<Texture2D>(0, 0);
    if (!t->LoadImage(bytes)) return nullptr;
    t->SetName(path);
    return t;
}

std::vector<std::uint8_t> Texture2D::GetRawTopDown() const {
    const int ch = format_ == TextureFormat::RGBA32 ? 4 : 3;
    std::vector<std::uint8_t> out(static_cast<size_t>(width_) * height_ * ch);
    const std::vector<Color32>& px = pixels();
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = out.data() + static_cast<size_t>(height_ - 1 - y) * width_ * ch;
        for (int x = 0; x < width_; ++x) {
            const Color32& c = px[static_cast<size_t>(y) * width_ + x];
            std::uint8_t* p = row + x * ch;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            if (ch == 4) p[3] = c.a;
        }
    }
    return out;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (width_ == 0 || height_ == 0) return {};
    return Png::Encode(width_, height_, format_ == TextureFormat::RGBA32 ? 4 : 3, GetRawTopDown());
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    RenderTexture* src = RenderTexture::active();
    int srcW = src ? src->width() : Screen::width(), srcH = src ? src->height() : Screen::height();
    int x0 = static_cast<int>(source.x), y0 = static_cast<int>(source.y);
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    // Clip to the source and to this picture.
    if (x0 < 0) { destX -= x0; w += x0; x0 = 0; }
    if (y0 < 0) { destY -= y0; h += y0; y0 = 0; }
    if (destX < 0) { x0 -= destX; w += destX; destX = 0; }
    if (destY < 0) { y0 -= destY; h += destY; destY = 0; }
    w = std::min({w, srcW - x0, width_ - destX});
    h = std::min({h, srcH - y0, height_ - destY});
    if (w <= 0 || h <= 0) {
        Log::Warning("Texture2D::ReadPixels: the rectangle lies outside the render target or the texture.");
        return;
    }
    std::vector<Color32> px;
    if (!RenderBackend::current().ReadPixels(src, x0, y0, w, h, px)) return;
    std::vector<Color32>& own = pixels();
    for (int y = 0; y < h; ++y)
        std::copy_n(px.begin() + static_cast<size_t>(y) * w, w, own.begin() + static_cast<size_t>(destY + y) * width_ + destX);
}

std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    static auto white = [] {
        auto t = std::make_shared<Texture2D>(2, 2);
        t->SetName("white");
        return t;
    }();
    return white;
}

}  // namespace engine
