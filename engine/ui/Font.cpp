/*
 * Turns TrueType files into glyphs cached in one square alpha texture. Load maps files into faces;
 * GetGlyph picks a face, rasterises on a cache miss, gets room from place and writes the coverage
 * into the atlas. The glyph map, shelf cursor and atlas describe one packing, so resetAtlas clears
 * them together and bumps the generation. Metrics need at least one face, which Load ensures by
 * returning null otherwise.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/MappedFile.h"
#include "engine/render/Texture2D.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {
// The atlas starts small (a race's HUD needs a few hundred glyphs) and grows once when it fills.
constexpr int kAtlasStart = 512;
constexpr int kAtlasLargest = 1024;
// Empty texels between neighbouring glyphs, so bilinear sampling does not pick up the coverage of
// the next one.
constexpr int kPad = 1;
}  // namespace

// The font info points into the mapped bytes, so both must live equally long.
struct Font::Face {
    MappedFile data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float scaleFor(int px) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(px)); }
};

Font::Font() { resetAtlas(); }
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::vector<std::string>& paths) {
    auto font = std::make_shared<Font>();
    for (const std::string& path : paths) {
        auto face = std::make_unique<Face>();
        face->data.Open(path);
        int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
            Log::Error("Cannot load font '" + path + "'.");
            continue;
        }
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        if (font->name_.empty()) {
            auto slash = path.find_last_of('/');
            font->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
        }
        font->faces_.push_back(std::move(face));
    }
    if (font->faces_.empty()) return nullptr;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // A failed load is kept too: later calls return null without trying again.
    static std::shared_ptr<Font> font = Load({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                              "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"});
    return font;
}

int Font::FaceFor(char32_t codepoint) const {
    // Glyph index 0 means the face lacks the character, so the first non-zero index wins.
    for (size_t i = 0; i < faces_.size(); ++i)
        if (stbtt_FindGlyphIndex(&faces_[i]->info, static_cast<int>(codepoint)) != 0) return static_cast<int>(i);
    return -1;
}

float Font::ascent(int px) const { return faces_[0]->ascent * faces_[0]->scaleFor(px); }
float Font::descent(int px) const { return faces_[0]->descent * faces_[0]->scaleFor(px); }
float Font::lineHeight(int px) const {
    const Face& f = *faces_[0];
    return (f.ascent - f.descent + f.lineGap) * f.scaleFor(px);
}

void Font::resetAtlas() {
    if (!atlas_) atlas_ = std::make_shared<Texture2D>(kAtlasStart, kAtlasStart, TextureFormat::Alpha8);
    atlas_->Fill(Color32(255, 255, 255, 0));
    atlas_->SetFilterMode(FilterMode::Bilinear);
    atlas_->Apply();
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

// Packs glyphs left to right on shelves stacked upwards. In a 512 atlas with the cursor at 500, a
// 20-wide glyph needs 521, so it opens a new shelf above the tallest glyph of the current one.
bool Font::place(int w, int h, int& x, int& y) {
    const int size = atlas_->width();
    if (w + kPad > size || h + kPad > size) return false;
    if (shelfX_ + w + kPad > size) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPad > size) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfHeight_ = std::max(shelfHeight_, h + kPad);
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The clamp to 512 keeps the size within the low 16 bits, so keys cannot collide: U+0041 at 16
    // pixels gives 0x410010.
    uint64_t key = (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    // A character that no face has is drawn as the primary face's missing glyph.
    int faceIndex = std::max(0, FaceFor(codepoint));
    const Face& face = *faces_[faceIndex];
    int glyph = stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint));
    float scale = face.scaleFor(pixelSize);
    Glyph g;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&face.info, glyph, &advance, &lsb);
    g.advance = advance * scale;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&face.info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
        int ax = 0, ay = 0;
        if (!place(w, h, ax, ay)) {
            if (atlas_->width() < kAtlasLargest) {
                atlas_->Resize(kAtlasLargest, kAtlasLargest);
            } else {
                Log::Warning("Font atlas full; clearing it.");
            }
            // Growing drops the old glyphs too, since their uv were divided by the old width.
            // Glyph references returned earlier dangle from here on.
            resetAtlas();
            place(w, h, ax, ay);
        }
        std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&face.info, bitmap.data(), w, h, w, scale, scale, glyph);
        // The atlas keeps rows from the bottom; the bitmap comes top row first.
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                atlas_->SetPixel(ax + col, ay + (h - 1 - row), Color32(255, 255, 255, bitmap[row * w + col]));
        atlas_->Apply();
        // The bitmap box has y down, the glyph box y up: y0 -12 and y1 3 give a bottom of -3 and a
        // height of 15.
        g.box = Rect(static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(w), static_cast<float>(h));
        // Read after placing, because the atlas may just have grown.
        float inv = 1.0f / static_cast<float>(atlas_->width());
        g.uv = Rect(ax * inv, ay * inv, w * inv, h * inv);
        g.hasBitmap = true;
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
