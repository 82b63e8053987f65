#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

/// Alpha8 is white with one byte of coverage per pixel: a quarter of RGBA32's memory, here and on the device.
enum class TextureFormat { RGB24, RGBA32, Alpha8 };

/// A picture in memory, rows from the bottom (pixel (0, 0) is the lower left). Changes reach the device at Apply.
class Texture2D : public Texture {
public:
    /// Resources type of PNG pictures.
    static constexpr const char* kAssetType = "Texture";
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);

    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipmaps_; }

    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y); }
    /// Outside the picture: ignored.
    void SetPixel(int x, int y, const Color32& c);
    /// RGBA, rows from the bottom, width × height entries.
    std::vector<Color32> GetPixels32() const;
    /// Throws std::invalid_argument unless there are width × height pixels.
    void SetPixels32(std::vector<Color32> pixels);
    /// Every pixel set to `c`.
    void Fill(const Color32& c);
    void Resize(int width, int height);
    void Apply();

    /// Replaces size and pixels from PNG bytes; false (picture unchanged) when they do not decode.
    bool LoadImage(std::span<const std::uint8_t> png);
    /// A texture from a PNG file, or null when it cannot be read.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);
    /// PNG of the picture (RGB for RGB24, RGBA for RGBA32).
    std::vector<std::uint8_t> EncodeToPNG() const;
    /// Rows from the top, 3 bytes per pixel for RGB24 and 4 otherwise (what PNG wants).
    std::vector<std::uint8_t> GetRawTopDown() const;
    /// What the device is handed: rows from the bottom, one byte per pixel for Alpha8, else four (RGBA).
    const void* deviceData() const;

    /// Frees the copy in memory of a picture read from a file once the device holds it; a later read decodes
    /// the file again. Pictures made or changed in code keep theirs.
    void ReleasePixels();
    /// False while the pixels of a picture read from a file are left to its file.
    bool hasPixelsInMemory() const { return !released_; }

    /// Copies a rectangle of the current render target (RenderTexture::active, or the screen) to (destX, destY).
    /// Parts outside either picture are left out. Call Apply to use the result on the device.
    void ReadPixels(const Rect& source, int destX, int destY);

    static std::shared_ptr<Texture2D> whiteTexture();

private:
    // Width × height entries once made (see Resize); only for formats other than Alpha8.
    std::vector<Color32>& pixels() const;
    std::vector<std::uint8_t>& alpha() const;
    // Brings back the pixels of a released picture from its file.
    void restore() const;
    // Pixels are about to change: they no longer match the file they came from.
    void detachFromFile();
    size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    TextureFormat format_;
    bool mipmaps_;
    mutable std::vector<Color32> pixels_;
    mutable std::vector<std::uint8_t> alpha_;
    std::string sourceFile_;
    mutable bool released_ = false;
};

}  // namespace engine
