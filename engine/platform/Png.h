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
    /// RGBA when the picture has transparency, else RGB (grey pictures become RGB). Throws std::runtime_error.
    static PngImage Decode(std::span<const std::uint8_t> bytes);
    static PngImage ReadFile(const std::string& path);
};

}  // namespace engine
