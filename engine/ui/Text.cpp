/*
 * Feeds a text component to TextGenerator: the fields become settings, the string becomes coloured
 * runs, and the quads that come back go into the mesh. No layout is kept here, so each measurement
 * or mesh build runs the generator again on the current fields.
 */
#include "engine/ui/Text.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

namespace engine {

Text::Text() = default;

Font* Text::resolvedFont() const { return font ? font.get() : Font::Default().get(); }

TextGenerator::Settings Text::settings(float pixelsPerUnit) const {
    TextGenerator::Settings s;
    s.font = resolvedFont();
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.bestFit = resizeTextForBestFit;
    s.bestFitMin = resizeTextMinSize;
    s.bestFitMax = resizeTextMaxSize;
    if (RectTransform* rt = rectTransform()) s.rect = rt->rect();
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

TextGenerator::Result Text::Generate(float pixelsPerUnit) const {
    std::vector<RichText::Run> runs;
    if (supportRichText) {
        runs = RichText::Parse(text_, color());
    } else {
        runs.push_back({text_, color()});
    }
    return TextGenerator::Generate(settings(pixelsPerUnit), runs);
}

// With wrapping off, lines end only at newlines, so this is the widest line at the configured font
// size. Tags are stripped first because they take no room, and one colour is enough for measuring.
float Text::preferredWidth() const {
    TextGenerator::Settings s = settings(1.0f);
    s.wrap = false;
    s.truncate = false;
    s.bestFit = false;
    std::vector<RichText::Run> runs{{supportRichText ? RichText::Strip(text_) : text_, color()}};
    return TextGenerator::Generate(s, runs).width;
}

// Wrapping stays as configured, so the height depends on the current width of the rectangle.
float Text::preferredHeight() const {
    TextGenerator::Settings s = settings(1.0f);
    s.truncate = false;
    s.bestFit = false;
    std::vector<RichText::Run> runs{{supportRichText ? RichText::Strip(text_) : text_, color()}};
    return TextGenerator::Generate(s, runs).height;
}

void Text::PopulateMesh(UiMesh& mesh, const Color& modulate, float pixelsPerUnit) {
    if (text_.empty()) return;
    TextGenerator::Result r = Generate(pixelsPerUnit);
    for (const auto& q : r.quads) {
        // Runs in the text's own colour already carry its alpha; multiplying again would turn 0.5
        // into 0.25.
        Color c = q.color;
        // A tag sets the colour of its run; fading the whole text through its alpha still fades that run.
        if (c != color()) c.a *= color().a;
        mesh.AddRect(q.position, q.uv, c * modulate);
    }
}

std::shared_ptr<Texture> Text::mainTexture() const {
    // Has to be the font that settings picks, since the quads' texture coordinates refer to its
    // atlas.
    Font* f = resolvedFont();
    return f ? std::static_pointer_cast<Texture>(f->atlas()) : nullptr;
}

}  // namespace engine
