#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class Font;

/// Lays out coloured runs of text in a rectangle: line breaks, word wrapping, alignment, vertical truncation
/// and best fit. Lines break after spaces and hyphens; Chinese and Japanese, written without spaces, break
/// between any two characters except before closing marks (。、」ー small kana …) and after opening ones
/// (「（ …). A word wider than the rectangle is cut only when nothing else helps; best fit shrinks the text
/// until no word is cut and no line is dropped.
class TextGenerator {
public:
    struct Settings {
        Font* font = nullptr;
        int fontSize = 14;
        float lineSpacing = 1.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;       ///< false: lines run past the right edge
        bool truncate = true;   ///< lines below the rectangle are dropped (the first line always stays)
        bool bestFit = false;
        int bestFitMin = 10, bestFitMax = 40;
        Rect rect;              ///< local units
        float pixelsPerUnit = 1.0f;
    };
    struct GlyphQuad {
        Rect position;  ///< local units
        Rect uv;
        Color color;
    };
    struct Result {
        std::vector<GlyphQuad> quads;
        int lineCount = 0;
        int fontSizeUsed = 0;
        float width = 0;   ///< widest line, local units
        float height = 0;  ///< all lines, local units
        bool wordCut = false;    ///< a word wider than the rectangle was split across lines
        bool truncated = false;  ///< lines were dropped below the rectangle
    };

    static Result Generate(const Settings& settings, const std::vector<RichText::Run>& runs);
    /// Decodes UTF-8; malformed bytes become U+FFFD.
    static std::vector<char32_t> DecodeUtf8(std::string_view text);

private:
    struct Char {
        char32_t cp;
        Color color;
        float advance;
    };
    struct Line {
        std::vector<Char> chars;
        float width = 0;
    };
    /// `wordCut` tells whether a word had to be split.
    static std::vector<Line> breakLines(const Settings& s, int fontSize, const std::vector<RichText::Run>& runs,
                                        bool& wordCut);
};

}  // namespace engine
