#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Font;

/// A text drawn with a TrueType font, with optional colour tags.
class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    Text();

    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    /// Null: the default font.
    std::shared_ptr<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    /// Size the text needs with no wrapping (width) and wrapped to the current width (height), local units.
    float preferredWidth() const;
    float preferredHeight() const;

    /// Lays the text out for the current rectangle at `pixelsPerUnit` screen pixels per local unit.
    TextGenerator::Result Generate(float pixelsPerUnit = 1.0f) const;

    void PopulateMesh(UiMesh& mesh, const Color& modulate, float pixelsPerUnit) override;
    std::shared_ptr<Texture> mainTexture() const override;

    friend class UiContent;  // reads fields from scene files
private:
    Font* resolvedFont() const;
    TextGenerator::Settings settings(float pixelsPerUnit) const;

    std::string text_;
};

}  // namespace engine
