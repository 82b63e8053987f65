/*
 * Sends a picture's pixels to the bound texture and sets the channel mapping that matches its
 * format.
 */
#include "engine/render/gl/GlTextureUpload.h"

#include <epoxy/gl.h>

#include "engine/render/Texture2D.h"

namespace engine {

void GlTextureUpload::Upload(Texture2D& texture) {
    // Rows are tightly packed: an Alpha8 row 5 pixels wide is 5 bytes, where GL's default
    // alignment of 4 would step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.format() == TextureFormat::Alpha8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width(), texture.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     texture.deviceData());
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.deviceData());
        // The swizzle belongs to the texture object, so it is reset in case the same texture held
        // Alpha8 before.
        const GLint identity[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, identity);
    }
    // Must come last; glTexImage2D has copied the pixels by the time it returns.
    texture.ReleasePixels();
}

}  // namespace engine
