#pragma once
#include <cstdint>
#include <vector>

#include "engine/platform/PngImage.h"
#include "engine/render/Texture.h"

namespace engine {

/// An off-screen target of a given size with a depth buffer of 0, 16 or 24 bits. Device memory is made on first
/// use and can be released; the next render makes it again.
class RenderTexture : public Texture {
public:
    static constexpr const char* kAssetType = "RenderTexture";
    RenderTexture(int width, int height, int depth = 24, int antiAliasing = 1);
    ~RenderTexture() override;

    int depth() const { return depth_; }
    int antiAliasing() const { return antiAliasing_; }

    bool IsCreated() const { return gpu != nullptr; }
    void Create();
    /// Frees the device memory (it is created again when next rendered into).
    void Release();

    /// The target that ReadPixels reads and that nothing else draws into by default; null is the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    /// The picture as RGB, rows from the top (ready for PNG).
    PngImage ReadRGB();

private:
    int depth_;
    int antiAliasing_;
};

}  // namespace engine
