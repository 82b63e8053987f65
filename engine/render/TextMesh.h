#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class GlyphAtlas;

enum class TextAlignment { Left, Center, Right };

/// Text in the scene, in the object's x-y plane, read from its -z side (facing a camera that looks along +z).
/// A line is characterSize × fontSize / 10 units high. Lines break at '\n'.
class TextMesh : public Renderer {
    ENGINE_COMPONENT(TextMesh)
public:
    TextMesh();
    TextMesh(const TextMesh& other);

    const std::string& text() const { return text_; }
    /// UTF-8.
    void SetText(const std::string& text);
    const Color& color() const { return color_; }
    void SetColor(const Color& c);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size);
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    void SetFont(std::shared_ptr<GlyphAtlas> font);

    /// The glyph quads in the object's space (rebuilt after any change).
    const Mesh& mesh();

    bool GetLocalBounds(Bounds& out) const override;
    void Collect(RenderQueue& queue, const RenderView* view) override;

protected:
    bool GetLocalBoundsKey(std::uint64_t& id, unsigned& version) const override;

private:
    void rebuild();
    std::string text_;
    Color color_ = Color::white;
    int fontSize_ = 0;
    float characterSize_ = 1;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    float lineSpacing_ = 1;
    std::shared_ptr<GlyphAtlas> font_;
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>("Text");
    bool dirty_ = true;
};

}  // namespace engine
