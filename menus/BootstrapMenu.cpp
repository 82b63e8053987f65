/*
 * Finds the start-up scene's title and consent popup, hides both, then opens the title after a
 * delay.
 */
#include "menus/BootstrapMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace velmora {

void BootstrapMenu::Awake() {
    if (engine::Transform* t = transform()->Find("TitlePanel")) _titlePanel = t->gameObject()->GetComponent<TitlePanel>();
    if (engine::Transform* t = transform()->Find("PrivacyPolicyPopup"))
        _privacyPolicyPopup = t->gameObject()->GetComponent<PrivacyPolicyPopup>();
    // Hidden in Awake so that neither shows before it is opened; a child that was not found leaves
    // its Ref empty and is passed over.
    if (auto* title = _titlePanel.get()) title->gameObject()->SetActive(false);
    if (auto* popup = _privacyPolicyPopup.get()) popup->gameObject()->SetActive(false);
}

void BootstrapMenu::Start() {
    if (auto* title = _titlePanel.get(); title != nullptr && !title->isOpened()) title->open(kTitleDelay);
}

}  // namespace velmora
