/*
 * Finds the title and consent children, hides both in Awake, then opens the title in Start after a
 * delay. The hiding has to come first, since it would otherwise undo the opening.
 */
#include "menus/BootstrapMenu.h"

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace velmora {

void BootstrapMenu::Awake() {
    _titlePanel = engine::ChildLookup::Get<TitlePanel>(*this, "TitlePanel");
    _privacyPolicyPopup = engine::ChildLookup::Get<PrivacyPolicyPopup>(*this, "PrivacyPolicyPopup");
    if (auto* title = _titlePanel.get()) title->gameObject()->SetActive(false);
    if (auto* popup = _privacyPolicyPopup.get()) popup->gameObject()->SetActive(false);
}

void BootstrapMenu::Start() {
    // A title that is already open is left alone, so its opening isn't started twice.
    if (auto* title = _titlePanel.get(); title != nullptr && !title->isOpened()) title->open(kTitleDelay);
}

ENGINE_REGISTER_COMPONENT(BootstrapMenu) {
    type.child("TitlePanel", "TitlePanel").child("PrivacyPolicyPopup", "PrivacyPolicyPopup");
}

}  // namespace velmora
