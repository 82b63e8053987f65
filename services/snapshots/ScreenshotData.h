#pragma once
#include <memory>
#include <string>

namespace engine {
class RenderTexture;
class Texture2D;
}  // namespace engine

namespace velmora {

/// A snapshot for sharing: the off-screen target a camera renders into, the RGB picture read back from it, and
/// the caption and share text that go with it.
class ScreenshotData {
public:
    ScreenshotData(int width, int height);

    std::string text;
    std::string caption;

    /// Width × height with a 16-bit depth buffer.
    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return _renderTexture; }
    /// Width × height, RGB, no mipmaps.
    const std::shared_ptr<engine::Texture2D>& texture() const { return _texture; }

    /// Copies the rendered frame into the picture, then frees the target's device memory; the next render makes
    /// it again.
    void readPixels();

private:
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    std::shared_ptr<engine::Texture2D> _texture;
};

}  // namespace velmora
