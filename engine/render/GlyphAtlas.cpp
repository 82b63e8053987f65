/*
 * Bakes a font's glyphs into one square texture and answers lookups by code point. Loading packs
 * each character range into a coverage bitmap, turns the packer's y-down coordinates into y-up
 * boxes and UVs, then uploads the bitmap flipped to match. Lookups afterwards touch only the
 * stored ranges, not the font data.
 */
#include "engine/render/GlyphAtlas.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace engine {

std::shared_ptr<GlyphAtlas> GlyphAtlas::Load(const std::string& path, float pixelHeight) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // A file that failed to open leaves ttf empty, and testing that first keeps the parser off an
    // empty buffer. info points into ttf, so the bytes must outlive the metrics calls below.
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        Log::Warning("Font '" + path + "' couldn't be read.");
        return nullptr;
    }
    const int size = 1024;
    std::vector<unsigned char> coverage(size * size);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, coverage.data(), size, size, 0, 1, nullptr)) return nullptr;
    // Must come before the ranges are packed: glyphs are rasterised at twice the resolution each
    // way, while their offsets and advances stay in unscaled pixels.
    stbtt_PackSetOversampling(&pc, 2, 2);
    struct Want { char32_t first; int count; };
    // First code point and count, so the first range ends at 0x7E.
    const Want wants[] = {{0x20, 0x5F}, {0xA0, 0x60}, {0x400, 0x100}};
    auto atlas = std::make_shared<GlyphAtlas>();
    atlas->pixelHeight_ = pixelHeight;
    for (const Want& w : wants) {
        std::vector<stbtt_packedchar> chars(w.count);
        stbtt_PackFontRange(&pc, ttf.data(), 0, pixelHeight, static_cast<int>(w.first), w.count, chars.data());
        Range r{w.first, {}};
        for (auto& c : chars) {
            Glyph g;
            // Negating y swaps top and bottom: yoff -20 and yoff2 4 give a box from -4 to 20.
            g.box = Rect::MinMaxRect(c.xoff, -c.yoff2, c.xoff2, -c.yoff);
            g.uv = Rect::MinMaxRect(c.x0 / float(size), 1 - c.y1 / float(size), c.x1 / float(size), 1 - c.y0 / float(size));
            g.advance = c.xadvance;
            r.glyphs.push_back(g);
        }
        atlas->ranges_.push_back(std::move(r));
    }
    stbtt_PackEnd(&pc);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    atlas->ascent_ = ascent * scale;
    // The font's descent is normally negative, so subtracting it adds to the height.
    atlas->lineHeight_ = (ascent - descent + gap) * scale;

    // Rows from the bottom in the texture, so v = 1 is the atlas's top row.
    auto tex = std::make_shared<Texture2D>(size, size, TextureFormat::Alpha8);
    std::vector<Color32> px(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            px[static_cast<size_t>(size - 1 - y) * size + x] = Color32(255, 255, 255, coverage[static_cast<size_t>(y) * size + x]);
    tex->SetPixels32(std::move(px));
    tex->SetName(path);
    tex->SetWrapMode(TextureWrapMode::Clamp);
    tex->Apply();
    atlas->texture_ = std::move(tex);
    return atlas;
}

std::shared_ptr<GlyphAtlas> GlyphAtlas::Default() {
    // The first result is kept for the whole run, so a null from a failed load is not retried.
    static std::shared_ptr<GlyphAtlas> font = Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return font;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t cp) const {
    // Glyphs sit in code point order: 0x41 in the range from 0x20 is index 33.
    for (const Range& r : ranges_)
        if (cp >= r.first && cp < r.first + r.glyphs.size()) return &r.glyphs[cp - r.first];
    return nullptr;
}

}  // namespace engine
