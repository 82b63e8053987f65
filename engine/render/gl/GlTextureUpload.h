#pragma once

namespace engine {

class Texture2D;

/// How a picture reaches the bound GL texture, shared by the scene and the UI renderers.
class GlTextureUpload {
public:
    /// Fills level 0 of the texture bound to GL_TEXTURE_2D from `texture`. Alpha8 goes up as one channel read
    /// back as white with that coverage, so shaders see what RGBA would give. A picture read from a file then
    /// gives up its copy in memory.
    static void Upload(Texture2D& texture);
};

}  // namespace engine
