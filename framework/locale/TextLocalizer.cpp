/*
 * Copies the string for LocaleKey into the object's text component, on enabling and after each
 * language load.
 */
#include "framework/locale/TextLocalizer.h"

#include "engine/ui/Text.h"
#include "engine/content/ComponentRegistration.h"
#include "framework/locale/LocaleManager.h"

namespace cobrill {

void TextLocalizer::Awake() {
    _textComponent = GetComponent<engine::Text>();
    // Subscribed until OnDestroy rather than per enable, so the component stays registered while
    // disabled.
    LocaleManager::onLanguageEvent().Add(this, &TextLocalizer::refresh);
}

// Catches up with a table that was loaded before this component subscribed.
void TextLocalizer::OnEnable() { refresh(); }

void TextLocalizer::OnDestroy() { LocaleManager::onLanguageEvent().Remove(this, &TextLocalizer::refresh); }

void TextLocalizer::refresh() {
    if (_textComponent && !LocaleKey.empty()) _textComponent->SetText(LocaleManager::getString(LocaleKey, true));
}

ENGINE_REGISTER_COMPONENT(TextLocalizer) { type.field("LocaleKey", &TextLocalizer::LocaleKey); }

}  // namespace cobrill
