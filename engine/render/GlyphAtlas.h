#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

/// Glyphs of one TrueType face baked once into a texture (white, coverage in alpha) for 3D text: ASCII,
/// Latin-1 and Cyrillic at a fixed pixel height.
class GlyphAtlas {
public:
    struct Glyph {
        Rect box;     ///< pixels from the pen on the baseline, y up
        Rect uv;      ///< in the atlas
        float advance = 0;
    };

    /// Null (logged) when the file cannot be read as a font.
    static std::shared_ptr<GlyphAtlas> Load(const std::string& ttfPath, float pixelHeight = 32);
    /// DejaVu Sans, loaded once; null when it is not installed.
    static std::shared_ptr<GlyphAtlas> Default();

    /// Null for a character the atlas does not have.
    const Glyph* Find(char32_t codepoint) const;
    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

private:
    struct Range {
        char32_t first;
        std::vector<Glyph> glyphs;
    };
    std::vector<Range> ranges_;
    std::shared_ptr<Texture2D> texture_;
    float pixelHeight_ = 32, ascent_ = 0, lineHeight_ = 0;
};

}  // namespace engine
