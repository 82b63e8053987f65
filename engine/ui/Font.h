#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

/// A TrueType font with fallback faces: a character missing from the first face is taken from the next one
/// that has it (DejaVu Sans for Latin and Cyrillic, Droid Sans Fallback for Chinese and Japanese). Glyphs are
/// rasterised on demand at whole pixel sizes into one shared atlas texture (white, coverage in alpha).
class Font {
public:
    struct Glyph {
        float advance = 0;  ///< pixels
        Rect box;           ///< pixels, relative to the pen on the baseline, y up
        Rect uv;            ///< in the atlas; empty for blank glyphs
        bool hasBitmap = false;
    };

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Faces from TTF files, the first primary. Files that cannot be read are logged and skipped; null when
    /// none can.
    static std::shared_ptr<Font> Load(const std::vector<std::string>& paths);
    /// The game's text font, loaded once.
    static std::shared_ptr<Font> Default();

    const std::string& name() const { return name_; }
    int faceCount() const { return static_cast<int>(faces_.size()); }
    /// Index of the face that draws `codepoint`, or -1 when none has it.
    int FaceFor(char32_t codepoint) const;
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    /// Line metrics of the primary face, in pixels; descent is negative.
    float ascent(int pixelSize) const;
    float descent(int pixelSize) const;
    float lineHeight(int pixelSize) const;

    const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }
    /// Bumped when the atlas was cleared to make room (glyph rects taken before then are stale).
    unsigned atlasGeneration() const { return generation_; }

private:
    struct Face;
    bool place(int w, int h, int& x, int& y);
    void resetAtlas();

    std::string name_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::shared_ptr<Texture2D> atlas_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    unsigned generation_ = 0;
};

}  // namespace engine
