/*
 * Turns a UTF-8 string into a mesh of textured quads, one for each visible glyph. Setters only
 * mark the text dirty; the mesh is rebuilt when its geometry, bounds or draws are next asked for,
 * so several changes cost one rebuild. The layout is worked out in font pixels and scaled to
 * object units as the vertices are made. Drawing then goes through the base class with a font
 * material made on demand.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Malformed bytes become U+FFFD instead of ending the text.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte announces, or -1 when it cannot
        // start a character.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || (n > 0 && i + n >= s.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For C3 A9, n is 1 and the mask 1F leaves 3; the next
        // byte adds 29 hex, giving U+00E9.
        char32_t cp = n == 0 ? c : c & (0x3F >> n);
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only one byte is skipped, so a valid character right behind the
        // broken lead byte is still read.
        i += ok ? n + 1 : 1;
    }
    return out;
}

}  // namespace

TextMesh::TextMesh() {
    mesh_->MarkDynamic();
    SetCastShadows(false);
    SetReceiveShadows(false);
}

TextMesh::TextMesh(const TextMesh& o)
    : Renderer(o), text_(o.text_), color_(o.color_), fontSize_(o.fontSize_), characterSize_(o.characterSize_),
      anchor_(o.anchor_), alignment_(o.alignment_), lineSpacing_(o.lineSpacing_), font_(o.font_) {
    // The copy has its own mesh and starts dirty, so it builds its own quads and does not share
    // geometry with the original.
    mesh_->MarkDynamic();
}

void TextMesh::SetText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    dirty_ = true;
}
void TextMesh::SetColor(const Color& c) { color_ = c, dirty_ = true; }
void TextMesh::SetFontSize(int s) { fontSize_ = s, dirty_ = true; }
void TextMesh::SetCharacterSize(float s) { characterSize_ = s, dirty_ = true; }
void TextMesh::SetAnchor(TextAnchor a) { anchor_ = a, dirty_ = true; }
void TextMesh::SetAlignment(TextAlignment a) { alignment_ = a, dirty_ = true; }
void TextMesh::SetLineSpacing(float s) { lineSpacing_ = s, dirty_ = true; }
void TextMesh::SetFont(std::shared_ptr<GlyphAtlas> f) { font_ = std::move(f), dirty_ = true; }

const Mesh& TextMesh::mesh() {
    if (dirty_) rebuild();
    return *mesh_;
}

void TextMesh::rebuild() {
    dirty_ = false;
    mesh_->Clear();
    if (!font_) font_ = GlyphAtlas::Default();
    if (!font_ || text_.empty()) return;
    // Object units per font pixel. A font size of 0 or less counts as 13, so with character size 1
    // a line is 1.3 units high.
    const float unit = characterSize_ * (fontSize_ > 0 ? fontSize_ : 13) / 10.0f / font_->lineHeight();
    const float lineStep = font_->lineHeight() * lineSpacing_;

    // Lay out in pixels, one line at a time, then place each line by the alignment.
    struct Line { std::vector<std::pair<const GlyphAtlas::Glyph*, float>> glyphs; float width = 0; };
    std::vector<Line> lines(1);
    for (char32_t cp : decodeUtf8(text_)) {
        if (cp == '\n') {
            lines.emplace_back();
            continue;
        }
        const GlyphAtlas::Glyph* g = font_->Find(cp);
        // Characters the font lacks show as a question mark, or are dropped if it has none.
        if (!g) g = font_->Find('?');
        if (!g) continue;
        lines.back().glyphs.push_back({g, lines.back().width});
        lines.back().width += g->advance;
    }
    float blockWidth = 0;
    for (auto& l : lines) blockWidth = std::max(blockWidth, l.width);
    float blockHeight = lineStep * static_cast<float>(lines.size());
    int col = static_cast<int>(anchor_) % 3, row = static_cast<int>(anchor_) / 3;
    // The anchor point is the origin: column 1 shifts the block left by half its width, column 2
    // by all of it. Likewise the top edge sits at 0, half the height or the full height above the
    // origin.
    float left = -blockWidth * 0.5f * col;
    float top = row == 0 ? 0 : row == 1 ? blockHeight * 0.5f : blockHeight;

    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<Color> c;
    std::vector<int> t;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        // Alignment moves a line within the block, not the block itself: a line of 60 in a block
        // of 100 starts 0, 20 or 40 pixels in.
        float x0 = left + (blockWidth - l.width) * 0.5f * static_cast<int>(alignment_);
        float baseline = top - font_->ascent() - lineStep * static_cast<float>(li);
        for (auto& [g, pen] : l.glyphs) {
            // Glyphs without a picture, such as spaces, have already advanced the pen and need no
            // quad.
            if (g->box.width <= 0 || g->box.height <= 0) continue;
            float xa = (x0 + pen + g->box.xMin()) * unit, xb = (x0 + pen + g->box.xMax()) * unit;
            float ya = (baseline + g->box.yMin()) * unit, yb = (baseline + g->box.yMax()) * unit;
            int base = static_cast<int>(v.size());
            // Corners run lower left, upper left, upper right, lower right; the two triangles wind
            // clockwise as seen by the reader on the -z side.
            v.insert(v.end(), {Vector3(xa, ya, 0), Vector3(xa, yb, 0), Vector3(xb, yb, 0), Vector3(xb, ya, 0)});
            uv.insert(uv.end(), {Vector2(g->uv.xMin(), g->uv.yMin()), Vector2(g->uv.xMin(), g->uv.yMax()),
                                 Vector2(g->uv.xMax(), g->uv.yMax()), Vector2(g->uv.xMax(), g->uv.yMin())});
            c.insert(c.end(), {color_, color_, color_, color_});
            t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    std::vector<Vector3> normals(v.size(), Vector3::back);
    mesh_->SetVertices(std::move(v));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetUVs(std::move(uv));
    mesh_->SetColors(std::move(c));
    mesh_->SetTriangles(std::move(t));
}

bool TextMesh::GetLocalBounds(Bounds& out) const {
    if (dirty_) const_cast<TextMesh*>(this)->rebuild();
    if (mesh_->vertexCount() == 0) return false;
    out = mesh_->bounds();
    return true;
}

bool TextMesh::GetLocalBoundsKey(std::uint64_t& id, unsigned& version) const {
    // Pending changes are built first so that the version covers them; otherwise GetWorldBounds
    // would compare against the old mesh and return a stale box.
    if (dirty_) const_cast<TextMesh*>(this)->rebuild();
    id = mesh_->id();
    version = mesh_->boundsVersion();
    return true;
}

void TextMesh::Collect(RenderQueue& queue, const RenderView* view) {
    // The shadow pass has no view, so text adds nothing to it whatever its shadow flag says.
    if (!view) return;
    if (dirty_) rebuild();
    if (!sharedMaterial() && font_) {
        auto m = std::make_shared<Material>("Text");
        m->SetName("Font Material");
        m->SetMainTexture(font_->texture());
        SetSharedMaterial(std::move(m));
    }
    AddDraws(queue, mesh_.get(), transform()->localToWorldMatrix(), view);
}

}  // namespace engine
