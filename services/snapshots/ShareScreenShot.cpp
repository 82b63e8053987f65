/*
 * Writes a share picture as PNG to one fixed path, so a new share replaces the previous file.
 */
#include "services/snapshots/ShareScreenShot.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Png.h"
#include "engine/render/Texture2D.h"

namespace velmora {

std::string ShareScreenShot::path() { return engine::Application::persistentDataPath() + "/" + kFileName; }

std::string ShareScreenShot::Write(const engine::Texture2D& texture) {
    std::string file = path();
    try {
        // RGB24, the format ScreenshotData creates, gives 3 channels; any other format is written
        // as 4.
        const int channels = texture.format() == engine::TextureFormat::RGB24 ? 3 : 4;
        std::vector<std::uint8_t> raw = texture.GetRawTopDown();
        engine::Png::WriteFile(file, texture.width(), texture.height(), channels, raw);
    } catch (const std::exception& e) {
        // Exceptions stop here, so callers detect failure by the empty path.
        engine::Log::Error(std::string("ShareScreenShot::Write(): cannot write '") + file + "': " + e.what());
        return {};
    }
    return file;
}

}  // namespace velmora
