/*
 * Keeps a text component showing the string for its key in the current language. Awake finds the
 * text and subscribes to the language event, refresh runs on that event and on every enable, and
 * OnDestroy unsubscribes. The registration also adds a check that tests keys against one reference
 * language.
 */
#include "framework/locale/TextLocalizer.h"

#include "engine/ui/Text.h"
#include "engine/content/ComponentRegistration.h"
#include "framework/locale/LocaleManager.h"

namespace cobrill {

namespace {
constexpr const char* kCheckedLocale = "_en-en";
}  // namespace

void TextLocalizer::Awake() {
    _textComponent = GetComponent<engine::Text>();
    LocaleManager::onLanguageEvent().Add(this, &TextLocalizer::refresh);
}

// Catches up with a language loaded before this component subscribed.
void TextLocalizer::OnEnable() { refresh(); }

void TextLocalizer::OnDestroy() { LocaleManager::onLanguageEvent().Remove(this, &TextLocalizer::refresh); }

void TextLocalizer::refresh() {
    // An empty key leaves the text as it is; an unknown one shows as "%key%".
    if (_textComponent && !LocaleKey.empty()) _textComponent->SetText(LocaleManager::getString(LocaleKey, true));
}

ENGINE_REGISTER_COMPONENT(TextLocalizer) {
    type.field("LocaleKey", &TextLocalizer::LocaleKey)
        .requireComponent("Text")
        .check([](const TextLocalizer& localizer, std::vector<std::string>& problems) {
            // The English texts hold every id; the locale tests keep the six others to the same ids.
            static const bool loaded = [] {
                try {
                    // Runs once, at the first check, and the result is kept for later ones. It
                    // replaces LocaleManager's current language and raises its event.
                    LocaleManager::setLocale(kCheckedLocale);
                    return true;
                } catch (const std::exception&) {
                    return false;
                }
            }();
            // Reported first, since without the texts the ids could not be judged.
            if (!loaded) problems.push_back("the texts of '" + std::string(kCheckedLocale) + "' do not load");
            else if (!localizer.LocaleKey.empty() && !LocaleManager::hasString(localizer.LocaleKey))
                problems.push_back("shows \"%" + localizer.LocaleKey + "%\": no locale file has that id");
        });
}

}  // namespace cobrill
