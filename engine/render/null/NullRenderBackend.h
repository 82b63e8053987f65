#pragma once
#include "engine/math/Color.h"
#include "engine/render/RenderBackend.h"

namespace engine {

/// Draws nothing. Keeps the frame's counters as the GL backend would, and remembers each target's clear
/// colour so that read-backs give a picture of the right size.
class NullRenderBackend final : public RenderBackend {
public:
    bool drawsPixels() const override { return false; }
    void BeginFrame() override;
    void RenderCamera(const RenderView& view) override;
    bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out) override;
    void CreateTarget(RenderTexture& target) override;

private:
    Color screenColor_ = Color::black;
};

}  // namespace engine
