/*
 * Declares a popup whose widgets are references filled from outside and whose result leaves
 * through one event, so the owner subscribes to learn of acceptance instead of polling the
 * toggles.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace velmora {

/// The consent popup of the start-up scene: Play is offered once both toggles are on.
class PrivacyPolicyPopup : public engine::Component {
    ENGINE_COMPONENT(PrivacyPolicyPopup)
public:
    // Key looked up on each click of the policy link, with kDefaultUrl passed along as the
    // fallback.
    static constexpr const char* kUrlSetting = "privacy.url";
    static constexpr const char* kDefaultUrl = "https://velmora.example/privacy";

    PrivacyPolicyPopup();
    PrivacyPolicyPopup(const PrivacyPolicyPopup&) = default;

    void Start() override;

    void toggleChanged();
    void policyLinkClick();
    void playClick();
    void open();
    void close();
    bool isOpened() const;

    engine::Event<> onPolicyAccepted;
    engine::Ref<engine::Toggle> _policyToggle;
    engine::Ref<engine::Toggle> _consentToggle;
    engine::Ref<engine::Button> _playButton;
};

}  // namespace velmora
