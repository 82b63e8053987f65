#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// Pixels in rows from the top, 8 bits per channel: 3 channels (RGB) or 4 (RGBA).
struct PngImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace engine
