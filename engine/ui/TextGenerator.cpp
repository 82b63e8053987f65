/*
 * Lays coloured runs out as glyph quads inside a rectangle. Generate settles the font size, has
 * breakLines split the text, drops lines that do not fit when truncating, and then places the
 * glyphs by alignment. Glyphs are fetched at whole pixel sizes, while widths, heights and quads
 * are in local units, hence the divisions by pixelsPerUnit. Best fit tries sizes with the same
 * breakLines as the final layout, so a size is judged with the wrapping it will be drawn with.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace engine {

namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Chinese and Japanese are written without spaces: a line may break before any of their characters.
bool breaksAnywhere(char32_t c) {
    // The ranges also take in Hangul syllables and the full-width forms.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Never below one pixel; size 14 at 1.5 pixels per unit gives 21.
int rasterSize(int fontSize, float ppu) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * ppu)));
}

}  // namespace

// Each malformed byte yields one U+FFFD and is stepped over singly, so decoding picks up again at
// the next valid lead byte.
std::vector<char32_t> TextGenerator::DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The leading bits give the length; a stray continuation byte matches none of the patterns
        // and gets 0.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For E3 80 82 the mask is 0x0F, leaving 3, and
        // the two following bytes bring it to U+3002.
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok || cp > 0x10FFFF) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Fills lines greedily and wraps just before the character that would overflow, at the last
// allowed break. In a width of four equal characters, "ab cd" overflows at 'd', is cut after the
// space, and carries 'c' over to the next line.
std::vector<TextGenerator::Line> TextGenerator::breakLines(const Settings& s, int fontSize,
                                                           const std::vector<RichText::Run>& runs) {
    int px = rasterSize(fontSize, s.pixelsPerUnit);
    float toUnits = 1.0f / s.pixelsPerUnit;
    std::vector<Line> lines(1);
    size_t breakAt = 0;  // index in the current line where a wrap may cut; 0 = none
    auto finish = [](Line& l) {
        l.width = 0;
        size_t end = l.chars.size();
        while (end > 0 && isSpace(l.chars[end - 1].cp)) --end;
        for (size_t i = 0; i < end; ++i) l.width += l.chars[i].advance;
    };
    for (const RichText::Run& run : runs) {
        for (char32_t cp : DecodeUtf8(run.text)) {
            // Dropped so that a Windows line ending counts as one break.
            if (cp == U'\r') continue;
            if (cp == U'\n') {
                finish(lines.back());
                lines.emplace_back();
                breakAt = 0;
                continue;
            }
            Line* line = &lines.back();
            float adv = s.font->GetGlyph(cp, px).advance * toUnits;
            if (breaksAnywhere(cp) && !line->chars.empty()) breakAt = line->chars.size();
            // Spaces never start a wrap, and an empty line takes a character of any width, so a
            // rectangle that is too narrow still gets one character per line.
            if (s.wrap && !isSpace(cp) && !line->chars.empty() && line->width + adv > s.rect.width + 1e-3f) {
                // With no break available, the word itself is split before this character.
                size_t cut = breakAt > 0 ? breakAt : line->chars.size();
                Line next;
                next.chars.assign(line->chars.begin() + static_cast<long>(cut), line->chars.end());
                line->chars.resize(cut);
                finish(*line);
                while (!next.chars.empty() && isSpace(next.chars.front().cp)) next.chars.erase(next.chars.begin());
                for (const Char& c : next.chars) next.width += c.advance;
                lines.push_back(std::move(next));
                // Adding a line may reallocate the vector, so the old pointer must not be used
                // again.
                line = &lines.back();
                breakAt = 0;
            }
            line->chars.push_back({cp, run.color, adv});
            line->width += adv;  // running width while filling; trailing spaces are dropped when the line ends
            if (isSpace(cp)) breakAt = line->chars.size();
        }
    }
    // Even empty text yields one line, which the line count in blockHeight relies on.
    finish(lines.back());
    return lines;
}

TextGenerator::Result TextGenerator::Generate(const Settings& s, const std::vector<RichText::Run>& runs) {
    Result result;
    // Written as a negation so that a not-a-number scale is rejected too.
    if (s.font == nullptr || s.font->faceCount() == 0 || !(s.pixelsPerUnit > 0)) return result;

    // Spacing scales only the steps between lines, and the last line counts in full: three lines
    // of 20 at spacing 1.5 take 20 * 1.5 * 2 + 20 = 80.
    auto blockHeight = [&](int size, size_t lineCount) {
        float lh = s.font->lineHeight(rasterSize(size, s.pixelsPerUnit)) / s.pixelsPerUnit;
        return lh * s.lineSpacing * static_cast<float>(lineCount - 1) + lh;
    };
    int size = std::max(1, s.fontSize);
    std::vector<Line> lines;
    if (s.bestFit) {
        int lo = std::max(1, s.bestFitMin), hi = std::max(lo, s.bestFitMax);
        // The smallest size is the fallback if no trial fits. The binary search takes it that
        // sizes below a fitting one fit as well: for 10..40 it tries 25, then 33 if that fits or
        // 17 if not.
        size = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            std::vector<Line> trial = breakLines(s, mid, runs);
            float widest = 0;
            for (const Line& l : trial) widest = std::max(widest, l.width);
            // Width needs its own check, because unwrapped lines or a single wide character can
            // exceed the rectangle.
            bool fits = blockHeight(mid, trial.size()) <= s.rect.height + 1e-3f && widest <= s.rect.width + 1e-3f;
            if (fits) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    lines = breakLines(s, size, runs);

    int px = rasterSize(size, s.pixelsPerUnit);
    float toUnits = 1.0f / s.pixelsPerUnit;
    float lineHeight = s.font->lineHeight(px) * toUnits;
    float step = lineHeight * s.lineSpacing;
    float ascent = s.font->ascent(px) * toUnits;

    size_t keep = lines.size();
    if (s.truncate) {
        // The first line is kept even when it is taller than the rectangle.
        keep = 1;
        while (keep < lines.size() && blockHeight(size, keep + 1) <= s.rect.height + 1e-3f) ++keep;
    }
    lines.resize(keep);

    float total = blockHeight(size, lines.size());
    // Shares out the spare height: 100 with a block of 40 and a fraction of 0.5 starts 30 below
    // the top edge. A block that is too tall makes this negative and sticks out above.
    float top = s.rect.yMax() - (s.rect.height - total) * VerticalFractionFromTop(s.alignment);
    result.fontSizeUsed = size;
    result.lineCount = static_cast<int>(lines.size());
    result.height = total;
    float hFrac = HorizontalFraction(s.alignment);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        result.width = std::max(result.width, line.width);
        // Pen positions snap to whole pixels so that glyphs stay sharp.
        float penX = std::round((s.rect.x + (s.rect.width - line.width) * hFrac) * s.pixelsPerUnit) * toUnits;
        // Each line sits one step lower, as y grows upwards. At 2 pixels per unit, 10.3 becomes
        // 20.6 pixels, rounds to 21 and returns as 10.5.
        float baseline = std::round((top - ascent - step * static_cast<float>(li)) * s.pixelsPerUnit) * toUnits;
        for (const Char& c : line.chars) {
            Font::Glyph g = s.font->GetGlyph(c.cp, px);
            if (g.hasBitmap) {
                Rect pos(penX + g.box.x * toUnits, baseline + g.box.y * toUnits, g.box.width * toUnits,
                         g.box.height * toUnits);
                result.quads.push_back({pos, g.uv, c.color});
            }
            // Glyphs without a bitmap draw nothing but still move the pen.
            penX += c.advance;
        }
    }
    return result;
}

}  // namespace engine
