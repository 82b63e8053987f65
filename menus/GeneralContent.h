#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace velmora {

/// The settings' general page: music, sound and visual effects switches, support mail and rating.
class GeneralContent : public engine::Component {
    ENGINE_COMPONENT(GeneralContent)
public:
    static constexpr const char* kMailSubject = "Quarrex Support Ticket";
    static constexpr float kInvokeDelay = 0.5f;
    /// Install setting holding the support mail address.
    static constexpr const char* kSupportMailSetting = "support.mail";

    GeneralContent();
    GeneralContent(const GeneralContent&) = default;

    void Awake() override;
    void Start() override;

    void soundButtonClick();
    void musicButtonClick();
    void fxButtonClick();
    void mailButtonClick();
    void mailInvoker();
    void rateButtonClick();
    void rateInvoker();
    void pushButtonClick();

    /// The mail body before escaping.
    static std::string mailBody();
    /// Percent-encodes everything but letters, digits and "-._~", as URI data.
    static std::string escapeDataString(const std::string& text);
    /// Marks the game rated and opens its page in the platform's store; shared with the feedback screen.
    static void rateGame();

private:
    /// Stores the toggle's state in the flag when they differ, then applies the settings at once.
    void onSwitch(engine::Toggle* toggle, bool& flag);

    engine::Ref<engine::Toggle> _soundEffectsToggle;
    engine::Ref<engine::Toggle> _musicToggle;
    engine::Ref<engine::Toggle> _visualEffectsToggle;
};

}  // namespace velmora
