/*
 * Pairs an off-screen target with a same-sized picture and copies one into the other on request.
 */
#include "services/snapshots/ScreenshotData.h"

#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace velmora {

ScreenshotData::ScreenshotData(int width, int height)
    : _renderTexture(std::make_shared<engine::RenderTexture>(width, height, 16)),
      _texture(std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false)) {}

void ScreenshotData::readPixels() {
    // ReadPixels reads from the active target, so ours is made active first and is deactivated
    // again before its memory is released.
    engine::RenderTexture::SetActive(_renderTexture.get());
    _texture->ReadPixels(engine::Rect(0, 0, static_cast<float>(_texture->width()), static_cast<float>(_texture->height())),
                         0, 0);
    _texture->Apply();
    engine::RenderTexture::SetActive(nullptr);
    _renderTexture->Release();
}

}  // namespace velmora
