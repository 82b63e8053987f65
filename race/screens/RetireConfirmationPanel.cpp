/*
 * Switches the retire dialog between its two parts by the current charge, at once on opening and
 * again whenever more than a second of unscaled time has passed.
 */
#include "race/screens/RetireConfirmationPanel.h"

#include "data/SettingManager.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void RetireConfirmationPanel::Awake() {
    if (!_chargeTransform) return;
    if (auto* icon = engine::ChildLookup::FindIn(*this, "_chargeTransform", _chargeTransform->gameObject(), "Icon")) {
        // Keeps a component of the icon other than its transform; with several, the last in the
        // list wins.
        for (auto& c : icon->gameObject()->components())
            if (c.get() != icon) _battery = c.get();
    }
}

// Choosing here keeps the part from an earlier opening from showing until the first refresh.
void RetireConfirmationPanel::open() {
    ConfirmationPanel::open();
    _delayTime = 0.0f;
    choosePart();
}

void RetireConfirmationPanel::Update() {
    _delayTime += engine::Time::unscaledDeltaTime();
    if (_delayTime > kRefreshInterval) {
        _delayTime = 0.0f;
        choosePart();
    }
}

void RetireConfirmationPanel::choosePart() {
    const int charge = velmora::SettingManager::data().charge;
    if (_chargeTransform) _chargeTransform->gameObject()->SetActive(charge == 0);
    if (_retireTransform) _retireTransform->gameObject()->SetActive(charge > 0);
}

ENGINE_REGISTER_COMPONENT(RetireConfirmationPanel) {
    type.field("_chargeTransform", &RetireConfirmationPanel::_chargeTransform)
        .field("_retireTransform", &RetireConfirmationPanel::_retireTransform)
        .requiredField("_chargeTransform")
        .fieldChild("_chargeTransform", "Icon");
}
