/*
 * Encodes and decodes PNG pictures in memory with libpng's simplified png_image interface; the
 * file variants wrap these with FileSystem calls. Pixels are tightly packed 8-bit RGB or RGBA rows
 * in both directions.
 */
#include "engine/platform/Png.h"

#include <png.h>

#include <stdexcept>

#include "engine/platform/FileSystem.h"

namespace engine {

std::vector<std::uint8_t> Png::Encode(int width, int height, int channels, std::span<const std::uint8_t> pixels) {
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4))
        throw std::invalid_argument("PNG encode: bad size or channel count");
    // Widened to size_t before multiplying so the product does not overflow int. A 2x2 RGBA
    // picture needs 16 bytes; libpng reads the buffer without knowing its length, so the check
    // must come first.
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels)
        throw std::invalid_argument("PNG encode: pixel data does not match the size");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no output buffer, this call only reports in size how much memory is needed. A row
    // stride of 0 means rows without padding.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(std::string("PNG encode: ") + image.message);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(std::string("PNG encode: ") + image.message);
    // The second call sets size to the bytes really written.
    out.resize(size);
    return out;
}

void Png::WriteFile(const std::string& path, int width, int height, int channels,
                    std::span<const std::uint8_t> pixels) {
    const auto bytes = Encode(width, height, channels, pixels);
    FileSystem::WriteAllText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Reads the header, checks its size, and only then allocates and reads pixels. With the default
// limits 8192x1024 is exactly 8388608 pixels and passes, while 8192x1025 is refused although
// neither side is too long.
PngImage Png::Decode(std::span<const std::uint8_t> bytes, int maxSide, std::int64_t maxPixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw std::runtime_error(std::string("PNG decode: ") + image.message);
    // The header's size is the file's word only: a few bytes can ask for gigabytes.
    if (image.width > static_cast<png_uint_32>(maxSide) || image.height > static_cast<png_uint_32>(maxSide) ||
        static_cast<std::int64_t>(image.width) * image.height > maxPixels) {
        const std::string size = std::to_string(image.width) + "x" + std::to_string(image.height);
        png_image_free(&image);
        throw std::runtime_error("PNG decode: the picture is " + size + " pixels, larger than allowed");
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Assigning the whole format makes libpng convert palette, grey and 16-bit pictures to 8-bit
    // channels, which the buffer size below relies on.
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    PngImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.channels = alpha ? 4 : 3;
    out.pixels.resize(static_cast<std::size_t>(image.width) * image.height * out.channels);
    // No background colour is needed, since alpha is kept whenever the picture has it.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        throw std::runtime_error(std::string("PNG decode: ") + image.message);
    }
    return out;
}

PngImage Png::ReadFile(const std::string& path) {
    const auto text = FileSystem::ReadAllText(path);
    if (!text) throw std::runtime_error("PNG decode: no such file " + path);
    return Decode(std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()));
}

}  // namespace engine
