#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/ui/Font.h"

namespace engine {

namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Chinese and Japanese are written without spaces: a line may break between any two of their characters.
bool breaksAnywhere(char32_t c) {
    // The ranges also take in Hangul syllables and the full-width forms.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Marks that never begin a line: closing brackets and stops, the long-vowel mark, small kana (and their
// Latin cousins, so "word!" and "(word)" keep together when a wide text wraps).
bool noLineStart(char32_t c) {
    static constexpr std::u32string_view marks =
        U"!%),.:;?]}\u00BB\u2019\u201D\u2026\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019"
        U"\u301F\u303B\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        U"\u309D\u309E\u30A0\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5"
        U"\u30F6\u30FB\u30FC\u30FD\u30FE\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF61\uFF63";
    return marks.find(c) != std::u32string_view::npos;
}

// Marks that never end a line: opening brackets and quotes.
bool noLineEnd(char32_t c) {
    static constexpr std::u32string_view marks =
        U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D\uFF08\uFF3B\uFF5B\uFF5F\uFF62";
    return marks.find(c) != std::u32string_view::npos;
}

bool isHyphen(char32_t c) { return c == U'-' || c == 0x2010 || c == 0x2013 || c == 0x2014; }

// Whether a line may break between `before` and `after` (neither a space: spaces break on their own);
// `first` is the character before `before`, 0 at the start of the line.
bool breakBetween(char32_t first, char32_t before, char32_t after) {
    if (noLineStart(after) || noLineEnd(before)) return false;
    // After the hyphen of a compound ("Rennen-Modus"), never after a minus sign ("-150").
    if (isHyphen(before)) return first != 0 && !isSpace(first) && !isHyphen(first);
    return breaksAnywhere(before) || breaksAnywhere(after);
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

std::vector<TextGenerator::Line> TextGenerator::breakLines(const Settings& s, int fontSize,
                                                           const std::vector<RichText::Run>& runs, bool& wordCut) {
    int px = rasterSize(fontSize, s.pixelsPerUnit);
    float toUnits = 1.0f / s.pixelsPerUnit;
    std::vector<Line> lines(1);
    wordCut = false;
    size_t breakAt = 0;      // index in the current line where a wrap may cut; 0 = none
    size_t breakBefore = 0;  // the place to break before breakAt, for a closing mark after a space ("pièces !")
    auto finish = [](Line& l) {
        l.width = 0;
        size_t end = l.chars.size();
        while (end > 0 && isSpace(l.chars[end - 1].cp)) --end;
        for (size_t i = 0; i < end; ++i) l.width += l.chars[i].advance;
    };
    for (const RichText::Run& run : runs) {
        for (char32_t cp : DecodeUtf8(run.text)) {
            if (cp == U'\r') continue;
            if (cp == U'\n') {
                finish(lines.back());
                lines.emplace_back();
                breakAt = breakBefore = 0;
                continue;
            }
            Line* line = &lines.back();
            float adv = s.font->GetGlyph(cp, px).advance * toUnits;
            const size_t n = line->chars.size();
            if (n > 0 && !isSpace(cp) && !isSpace(line->chars[n - 1].cp) &&
                breakBetween(n > 1 ? line->chars[n - 2].cp : 0, line->chars[n - 1].cp, cp)) {
                breakBefore = breakAt;
                breakAt = n;
            }
            // A closing mark after a space stays with the word before it.
            if (n > 0 && isSpace(line->chars[n - 1].cp) && breakAt == n && noLineStart(cp)) breakAt = breakBefore;
            if (s.wrap && !isSpace(cp) && !line->chars.empty() && line->width + adv > s.rect.width + 1e-3f) {
                // Nothing to break at: the word alone is wider than the line and has to be split.
                if (breakAt == 0) wordCut = true;
                size_t cut = breakAt > 0 ? breakAt : line->chars.size();
                Line next;
                next.chars.assign(line->chars.begin() + static_cast<long>(cut), line->chars.end());
                line->chars.resize(cut);
                finish(*line);
                while (!next.chars.empty() && isSpace(next.chars.front().cp)) next.chars.erase(next.chars.begin());
                for (const Char& c : next.chars) next.width += c.advance;
                lines.push_back(std::move(next));
                line = &lines.back();
                breakAt = breakBefore = 0;
                // The carried-over part may itself hold a place to break (between CJK characters).
                for (size_t i = 1; i < line->chars.size(); ++i)
                    if (isSpace(line->chars[i - 1].cp) ||
                        (!isSpace(line->chars[i].cp) &&
                         breakBetween(i > 1 ? line->chars[i - 2].cp : 0, line->chars[i - 1].cp, line->chars[i].cp))) {
                        breakBefore = breakAt;
                        breakAt = i;
                    }
            }
            line->chars.push_back({cp, run.color, adv});
            line->width += adv;  // running width while filling; trailing spaces are dropped when the line ends
            if (isSpace(cp)) {
                breakBefore = breakAt;
                breakAt = line->chars.size();
            }
        }
    }
    finish(lines.back());
    return lines;
}

TextGenerator::Result TextGenerator::Generate(const Settings& s, const std::vector<RichText::Run>& runs) {
    Result result;
    if (s.font == nullptr || s.font->faceCount() == 0 || !(s.pixelsPerUnit > 0)) return result;

    auto blockHeight = [&](int size, size_t lineCount) {
        float lh = s.font->lineHeight(rasterSize(size, s.pixelsPerUnit)) / s.pixelsPerUnit;
        return lh * s.lineSpacing * static_cast<float>(lineCount - 1) + lh;
    };
    int size = std::max(1, s.fontSize);
    std::vector<Line> lines;
    if (s.bestFit) {
        int lo = std::max(1, s.bestFitMin), hi = std::max(lo, s.bestFitMax);
        size = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            bool cut = false;
            std::vector<Line> trial = breakLines(s, mid, runs, cut);
            float widest = 0;
            for (const Line& l : trial) widest = std::max(widest, l.width);
            // A size that splits a word or drops a line does not fit.
            bool fits = !cut && blockHeight(mid, trial.size()) <= s.rect.height + 1e-3f &&
                        widest <= s.rect.width + 1e-3f;
            if (fits) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    lines = breakLines(s, size, runs, result.wordCut);

    int px = rasterSize(size, s.pixelsPerUnit);
    float toUnits = 1.0f / s.pixelsPerUnit;
    float lineHeight = s.font->lineHeight(px) * toUnits;
    float step = lineHeight * s.lineSpacing;
    float ascent = s.font->ascent(px) * toUnits;

    size_t keep = lines.size();
    if (s.truncate) {
        keep = 1;
        while (keep < lines.size() && blockHeight(size, keep + 1) <= s.rect.height + 1e-3f) ++keep;
    }
    result.truncated = keep < lines.size();
    lines.resize(keep);

    float total = blockHeight(size, lines.size());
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
        float baseline = std::round((top - ascent - step * static_cast<float>(li)) * s.pixelsPerUnit) * toUnits;
        for (const Char& c : line.chars) {
            Font::Glyph g = s.font->GetGlyph(c.cp, px);
            if (g.hasBitmap) {
                Rect pos(penX + g.box.x * toUnits, baseline + g.box.y * toUnits, g.box.width * toUnits,
                         g.box.height * toUnits);
                result.quads.push_back({pos, g.uv, c.color});
            }
            penX += c.advance;
        }
    }
    return result;
}

}  // namespace engine
