/*
 * Keeps the play button locked until both the policy and the consent toggle are on, then reports
 * the click through onPolicyAccepted. Start clears both toggles, and toggleChanged works out the
 * button's state again after each change.
 */
#include "menus/PrivacyPolicyPopup.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/InstallSettings.h"

namespace velmora {

PrivacyPolicyPopup::PrivacyPolicyPopup() {
    RegisterMethod<PrivacyPolicyPopup>("toggleChanged", &PrivacyPolicyPopup::toggleChanged);
    RegisterMethod<PrivacyPolicyPopup>("policyLinkClick", &PrivacyPolicyPopup::policyLinkClick);
    RegisterMethod<PrivacyPolicyPopup>("playClick", &PrivacyPolicyPopup::playClick);
}

void PrivacyPolicyPopup::Start() {
    if (auto* t = _policyToggle.get()) t->SetIsOn(false);
    if (auto* t = _consentToggle.get()) t->SetIsOn(false);
    // Set after the toggles, so the button ends up locked whatever their change sets off.
    if (auto* b = _playButton.get()) b->SetInteractable(false);
}

void PrivacyPolicyPopup::toggleChanged() {
    // A missing toggle counts as off, so the button then stays locked.
    const bool both = _policyToggle.get() != nullptr && _policyToggle->isOn() && _consentToggle.get() != nullptr &&
                      _consentToggle->isOn();
    if (auto* b = _playButton.get()) b->SetInteractable(both);
}

void PrivacyPolicyPopup::policyLinkClick() {
    // An install setting can replace the default address.
    const std::string url = engine::InstallSettings::Get(kUrlSetting, kDefaultUrl);
    if (!engine::Application::OpenURL(url)) engine::Log::Warning("Cannot open the privacy page.");
}

// The popup does not close itself here; whoever listens calls close.
void PrivacyPolicyPopup::playClick() { onPolicyAccepted.Invoke(); }

void PrivacyPolicyPopup::open() { gameObject()->SetActive(true); }

void PrivacyPolicyPopup::close() { gameObject()->SetActive(false); }

bool PrivacyPolicyPopup::isOpened() const { return gameObject()->activeSelf(); }

ENGINE_REGISTER_COMPONENT(PrivacyPolicyPopup) {
    type.field("_policyToggle", &PrivacyPolicyPopup::_policyToggle)
        .field("_consentToggle", &PrivacyPolicyPopup::_consentToggle)
        .field("_playButton", &PrivacyPolicyPopup::_playButton);
}

}  // namespace velmora
