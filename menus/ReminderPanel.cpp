/*
 * Shows a localized question whose two buttons do the same thing: close the panel and play the
 * click sound, with no answer passed on here.
 */
#include "menus/ReminderPanel.h"

#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/locale/LocaleManager.h"

namespace velmora {

ReminderPanel::ReminderPanel() {
    RegisterMethod<ReminderPanel>("yesButtonClick", &ReminderPanel::yesButtonClick);
    RegisterMethod<ReminderPanel>("noButtonClick", &ReminderPanel::noButtonClick);
}

// The text is set on each opening, so it follows a language changed while the panel was closed.
void ReminderPanel::open() {
    Panel::open();
    applyLocale();
}

void ReminderPanel::applyLocale() {
    // A panel without this child simply keeps its text unset.
    if (auto* text = engine::ChildLookup::Get<engine::Text>(*this, "Content/Text"))
        text->SetText(cobrill::LocaleManager::getString("reminder_text", true));
}

void ReminderPanel::yesButtonClick() {
    close();
    SoundPlayer::instance()->play("ButtonClick");
}

void ReminderPanel::noButtonClick() {
    close();
    SoundPlayer::instance()->play("ButtonClick");
}

ENGINE_REGISTER_COMPONENT(ReminderPanel) { type.child("Content/Text", "Text"); }

}  // namespace velmora
