#include "race/screens/WinnerPreviewItemRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/locale/LocaleManager.h"

namespace {
template <class T>
T* At(engine::Transform* root, const char* path) {
    engine::Transform* t = root != nullptr ? root->Find(path) : nullptr;
    return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void WinnerPreviewItemRenderer::Awake() {
    _captionTransform = transform()->Find("Caption");
    _valueTransform = transform()->Find("Value");
}

void WinnerPreviewItemRenderer::setTexts(const std::string& caption, const std::string& value) {
    if (auto* text = At<engine::Text>(_captionTransform.get(), "Text"))
        text->SetText(cobrill::LocaleManager::getString(caption, true));
    if (auto* text = At<engine::Text>(_valueTransform.get(), "Text")) text->SetText(value);
}

void WinnerPreviewItemRenderer::setItem(const std::string& caption, const std::string& value) { setTexts(caption, value); }

void WinnerPreviewItemRenderer::setItem(const std::string& caption, const std::string& value,
                                        std::shared_ptr<engine::Sprite> sprite) {
    if (auto* image = At<engine::Image>(_captionTransform.get(), "Thumbnail")) {
        // Rows without a picture keep the place empty rather than a blank square.
        image->gameObject()->SetActive(sprite != nullptr);
        image->SetSprite(std::move(sprite));
    }
    setTexts(caption, cobrill::LocaleManager::getString(value, true));
}
