#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/PngImage.h"

namespace engine {

class Png {
public:
    /// channels 3 or 4; pixels.size() must be width * height * channels. Throws std::invalid_argument.
    static std::vector<std::uint8_t> Encode(int width, int height, int channels, std::span<const std::uint8_t> pixels);
    /// Written atomically, like every whole-file write.
    static void WriteFile(const std::string& path, int width, int height, int channels,
                          std::span<const std::uint8_t> pixels);
    /// The largest picture decoded: the header is checked against these before any pixel memory is taken.
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 23;

    /// RGBA when the picture has transparency, else RGB (grey pictures become RGB). Throws std::runtime_error,
    /// also for a picture wider or taller than maxSide or with more than maxPixels pixels.
    static PngImage Decode(std::span<const std::uint8_t> bytes, int maxSide = kMaxSide,
                           std::int64_t maxPixels = kMaxPixels);
    static PngImage ReadFile(const std::string& path);
};

}  // namespace engine
