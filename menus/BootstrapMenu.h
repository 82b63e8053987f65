#pragma once
#include "data/TitlePanel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "menus/PrivacyPolicyPopup.h"

namespace velmora {

/// The start-up scene's two screens: the animated title and the consent popup.
class BootstrapMenu : public engine::Component {
    ENGINE_COMPONENT(BootstrapMenu)
public:
    static constexpr float kTitleDelay = 1.5f;

    void Awake() override;
    void Start() override;

    TitlePanel* titlePanel() const { return _titlePanel.get(); }
    PrivacyPolicyPopup* privacyPolicyPopup() const { return _privacyPolicyPopup.get(); }

    engine::Ref<TitlePanel> _titlePanel;
    engine::Ref<PrivacyPolicyPopup> _privacyPolicyPopup;
};

}  // namespace velmora
