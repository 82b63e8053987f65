/*
 * Marks the toggle of the current language when the page starts; a click then stores the chosen
 * locale in the settings data and has the level apply it. Toggles are found by name, so a language
 * without its toggle just leaves nothing marked.
 */
#include "menus/LanguageContent.h"

#include "data/Level.h"
#include "data/SettingManager.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Toggle.h"

namespace velmora {

LanguageContent::LanguageContent() {
    RegisterMethod<LanguageContent>("localeButtonClick", &LanguageContent::localeButtonClick);
}

void LanguageContent::Start() {
    const auto language = SettingManager::instance().getLanguageLocale();
    const std::string toggleName = std::string(engine::Application::LanguageName(language)) + "Toggle";
    if (auto* toggle = engine::ChildLookup::Get<engine::Toggle>(*this, toggleName)) toggle->SetIsOn(true);
}

void LanguageContent::localeButtonClick(const std::string& locale) {
    engine::Log::Info("localeButtonClick " + locale);
    // An unknown locale leaves here before anything is written, so settings and sound stay
    // untouched.
    if (!SettingManager::instance().isKnownLocale(locale)) {
        engine::Log::Warning("Unknown locale '" + locale + "' ignored.");
        return;
    }
    // Stored first, because applySettings takes no argument and gets no locale from this call.
    SettingManager::data().locale = locale;
    Level::instance()->applySettings();
    SoundPlayer* sound = SoundPlayer::instance();
    // A click sound that is still playing is left to finish instead of being started again.
    if (!sound->isPlaying("ButtonClick")) sound->play("ButtonClick");
}

ENGINE_REGISTER_COMPONENT(LanguageContent) {
    // The names follow the same pattern that Start looks up.
    for (auto language : {engine::SystemLanguage::English, engine::SystemLanguage::French, engine::SystemLanguage::German,
                          engine::SystemLanguage::Russian, engine::SystemLanguage::Ukrainian,
                          engine::SystemLanguage::Chinese, engine::SystemLanguage::Japanese})
        type.child(std::string(engine::Application::LanguageName(language)) + "Toggle", "Toggle");
}

}  // namespace velmora
