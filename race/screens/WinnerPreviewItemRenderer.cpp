/*
 * Fills one table row with a translated caption, a value and optionally a picture. Both setItem
 * forms end in setTexts, which translates the caption and writes the value untouched; the picture
 * form therefore translates its value beforehand.
 */
#include "race/screens/WinnerPreviewItemRenderer.h"

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/locale/LocaleManager.h"

void WinnerPreviewItemRenderer::Awake() {
    _captionTransform = engine::ChildLookup::Find(*this, "Caption");
    _valueTransform = engine::ChildLookup::Find(*this, "Value");
}

// Looks the text children up on each call, so it does not depend on Awake having run; a missing
// child is skipped.
void WinnerPreviewItemRenderer::setTexts(const std::string& caption, const std::string& value) {
    if (auto* text = engine::ChildLookup::Get<engine::Text>(*this, "Caption/Text"))
        text->SetText(cobrill::LocaleManager::getString(caption, true));
    if (auto* text = engine::ChildLookup::Get<engine::Text>(*this, "Value/Text")) text->SetText(value);
}

void WinnerPreviewItemRenderer::setItem(const std::string& caption, const std::string& value) { setTexts(caption, value); }

void WinnerPreviewItemRenderer::setItem(const std::string& caption, const std::string& value,
                                        std::shared_ptr<engine::Sprite> sprite) {
    if (auto* image = engine::ChildLookup::Get<engine::Image>(*this, "Caption/Thumbnail")) {
        // Rows without a picture keep the place empty rather than a blank square.
        image->gameObject()->SetActive(sprite != nullptr);
        // The sprite is moved only after the null test above, since a moved-from shared pointer is
        // empty.
        image->SetSprite(std::move(sprite));
    }
    setTexts(caption, cobrill::LocaleManager::getString(value, true));
}

ENGINE_REGISTER_COMPONENT(WinnerPreviewItemRenderer) {
    type.child("Caption")
        .child("Value")
        .child("Caption/Text", "Text")
        .child("Caption/Thumbnail", "Image")
        .child("Value/Text", "Text");
}
