/*
 * Holds a picture in main memory, bottom row first, in one of two buffers: coverage bytes for
 * Alpha8, Color32 for the other formats. Buffers are filled lazily with white, so an untouched
 * picture takes no pixel memory. A picture loaded from a file can drop its pixels and decode them
 * again on the next read; writers first detach it from that file, since it would no longer match.
 * Pixel edits leave the version counter alone until Apply, while Resize and LoadImage raise it
 * themselves.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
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
    // Comes before the new size is stored, because restoring a released picture compares the file
    // with the old width and height.
    detachFromFile();
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // White, made when first read or written: a picture that waits for its first capture costs nothing till then.
    pixels_.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    pixels_.shrink_to_fit();
    alpha_.clear();
    alpha_.shrink_to_fit();
    ++version_;
}

namespace {

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// PNG rows come from the top; the picture keeps them from the bottom.
void copyBottomUp(const PngImage& img, std::vector<Color32>& out) {
    out.resize(static_cast<size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y) {
        // Row 0 of the picture is the last PNG row: with height 3, y = 0 reads row 2 and y = 2
        // reads row 0. Pixels without a fourth channel get alpha 255.
        const std::uint8_t* row = img.pixels.data() + static_cast<size_t>(img.height - 1 - y) * img.width * img.channels;
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = row + x * img.channels;
            out[static_cast<size_t>(y) * img.width + x] = Color32(p[0], p[1], p[2], img.channels == 4 ? p[3] : 255);
        }
    }
}

}  // namespace

void Texture2D::detachFromFile() {
    // The pixels must come back while the path is still known; clearing it first would leave
    // restore() nothing to read.
    if (released_) restore();
    sourceFile_.clear();
}

void Texture2D::restore() const {
    if (!released_) return;
    // Cleared before the attempt, so a missing or broken file is tried and logged once, then stays
    // white, instead of being decoded again at each read.
    released_ = false;
    try {
        const PngImage img = Png::Decode(readFile(sourceFile_).value_or(std::vector<std::uint8_t>{}));
        if (img.width == width_ && img.height == height_) {
            copyBottomUp(img, pixels_);
            return;
        }
        Log::Warning("Texture2D: '" + sourceFile_ + "' changed size since it was loaded; drawn white.");
    } catch (const std::exception& e) {
        Log::Warning("Texture2D: '" + sourceFile_ + "' can no longer be read (" + e.what() + "); drawn white.");
    }
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32(255, 255, 255, 255));
}

void Texture2D::ReleasePixels() {
    // Without a source file there is nothing to decode from later, so such pictures keep their
    // pixels. Setters clear the path, which keeps edited pictures out as well.
    if (sourceFile_.empty() || released_ || format_ == TextureFormat::Alpha8) return;
    pixels_.clear();
    pixels_.shrink_to_fit();
    released_ = true;
}

std::vector<Color32>& Texture2D::pixels() const {
    // Must precede the size check: a released buffer is empty and would otherwise be filled with
    // white. Callers that write through the returned reference detach from the file first, or a
    // later release would lose their change.
    restore();
    const size_t count = static_cast<size_t>(width_) * height_;
    if (pixels_.size() != count) pixels_.assign(count, Color32(255, 255, 255, 255));
    return pixels_;
}

std::vector<std::uint8_t>& Texture2D::alpha() const {
    const size_t count = static_cast<size_t>(width_) * height_;
    if (alpha_.size() != count) alpha_.assign(count, 255);
    return alpha_;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    if (format_ != TextureFormat::Alpha8) return pixels();
    std::vector<Color32> out;
    // This call to alpha() also creates the buffer, so the loop below can read alpha_ directly.
    out.reserve(alpha().size());
    for (std::uint8_t a : alpha_) out.emplace_back(255, 255, 255, a);
    return out;
}

// The pointer goes into the live buffer and holds until that buffer is resized, replaced or
// released.
const void* Texture2D::deviceData() const {
    if (format_ == TextureFormat::Alpha8) return alpha().data();
    return pixels().data();
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (width_ == 0 || height_ == 0) return {};
    // Coordinates outside take the nearest edge pixel: in a picture 4 wide, x = 7 reads column 3.
    // SetPixel ignores such coordinates instead.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    if (format_ == TextureFormat::Alpha8) return Color32(255, 255, 255, alpha_.empty() ? 255 : alpha_[index(x, y)]);
    restore();
    // Answers white without creating the buffer, so reading one pixel of an untouched picture
    // allocates nothing.
    if (pixels_.empty()) return Color32(255, 255, 255, 255);
    return pixels_[index(x, y)];
}

void Texture2D::SetPixel(int x, int y, const Color32& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    detachFromFile();
    if (format_ == TextureFormat::Alpha8) alpha()[index(x, y)] = c.a;
    else pixels()[index(x, y)] = c;
}

void Texture2D::SetPixels32(std::vector<Color32> pixels) {
    // Checked before anything changes, so a throw leaves the picture as it was.
    if (pixels.size() != static_cast<size_t>(width_) * height_)
        throw std::invalid_argument("Texture2D::SetPixels32: expected " + std::to_string(width_ * height_) + " pixels.");
    detachFromFile();
    if (format_ != TextureFormat::Alpha8) {
        pixels_ = std::move(pixels);
        return;
    }
    std::vector<std::uint8_t>& own = alpha();
    for (size_t i = 0; i < own.size(); ++i) own[i] = pixels[i].a;
}

void Texture2D::Fill(const Color32& c) {
    detachFromFile();
    if (format_ == TextureFormat::Alpha8) std::fill(alpha().begin(), alpha().end(), c.a);
    else std::fill(pixels().begin(), pixels().end(), c);
}

void Texture2D::Apply() { ++version_; }

bool Texture2D::LoadImage(std::span<const std::uint8_t> png) {
    PngImage img;
    try {
        // Decoded into a local first; on failure size, format and pixels are still the old ones.
        img = Png::Decode(png);
    } catch (const std::exception& e) {
        Log::Warning(std::string("Texture2D::LoadImage: ") + e.what());
        return false;
    }
    // The old pixels are about to be overwritten, so the link is dropped directly;
    // detachFromFile() would first decode a released picture for nothing.
    sourceFile_.clear();
    released_ = false;
    width_ = img.width;
    height_ = img.height;
    format_ = img.channels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    alpha_.clear();
    alpha_.shrink_to_fit();
    copyBottomUp(img, pixels_);
    ++version_;
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = readFile(path);
    if (!bytes) return nullptr;
    auto t = std::make_shared<Texture2D>(0, 0);
    if (!t->LoadImage(*bytes)) return nullptr;
    t->SetName(path);
    // Set after LoadImage, which clears the path. From here on ReleasePixels may free the pixels.
    t->sourceFile_ = path;
    return t;
}

std::vector<std::uint8_t> Texture2D::GetRawTopDown() const {
    const int ch = format_ == TextureFormat::RGB24 ? 3 : 4;
    std::vector<std::uint8_t> out(static_cast<size_t>(width_) * height_ * ch);
    std::vector<Color32> expanded;
    // Both branches are lvalues, so px refers to an existing vector without a copy; expanded lives
    // in this scope to keep the Alpha8 case valid.
    const std::vector<Color32>& px = format_ == TextureFormat::Alpha8 ? (expanded = GetPixels32()) : pixels();
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = out.data() + static_cast<size_t>(height_ - 1 - y) * width_ * ch;
        for (int x = 0; x < width_; ++x) {
            const Color32& c = px[index(x, y)];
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
    return Png::Encode(width_, height_, format_ == TextureFormat::RGB24 ? 3 : 4, GetRawTopDown());
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    RenderTexture* src = RenderTexture::active();
    int srcW = src ? src->width() : Screen::width(), srcH = src ? src->height() : Screen::height();
    // The casts cut toward zero, so 2.9 becomes 2 and -0.5 becomes 0.
    int x0 = static_cast<int>(source.x), y0 = static_cast<int>(source.y);
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    // Clip to the source and to this picture.
    if (x0 < 0) { destX -= x0; w += x0; x0 = 0; }
    if (y0 < 0) { destY -= y0; h += y0; y0 = 0; }
    // Cutting one side shifts the other by the same amount, so pixels keep their partners. A
    // source x of -3, width 10 and destX 0 give x0 = 0, destX = 3, w = 7; a destX of -2 moves x0
    // up by 2 and shortens w by 2. The far edges are cut last, once both starts are final.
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
    if (format_ == TextureFormat::Alpha8) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) SetPixel(destX + x, destY + y, px[static_cast<size_t>(y) * w + x]);
        return;
    }
    // Done after a successful read, so a failed one leaves the picture and its file link alone.
    detachFromFile();
    std::vector<Color32>& own = pixels();
    for (int y = 0; y < h; ++y)
        std::copy_n(px.begin() + static_cast<size_t>(y) * w, w, own.begin() + index(destX, destY + y));
}

std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    // One instance is shared by all callers, so an edit to it shows everywhere. Its white comes
    // from the lazy fill.
    static auto white = [] {
        auto t = std::make_shared<Texture2D>(2, 2);
        t->SetName("white");
        return t;
    }();
    return white;
}

}  // namespace engine
