#pragma once
#include "data/SettingManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace velmora {

/// The small battery indicator: "n/10", a colour from red to green and a countdown to the next charge.
/// Refreshes itself once a second of unscaled time, so it keeps counting while a race is paused.
class Battery : public engine::Component {
    ENGINE_COMPONENT(Battery)
public:
    static constexpr int kMaxCharge = SettingManager::kMaxCharge;
    static constexpr float kRefreshInterval = 1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void setCharge(int value);
    /// Seconds until the next charge; 0 or less hides the countdown.
    void setDelay(int seconds);

    /// Hue 0 (red) at no charge up to 120 (green) at ten.
    static engine::Color ChargeColor(int charge);
    /// The "charge_next_delay" text: minutes and seconds parts of the time span.
    static std::string DelayText(int seconds);

    engine::Ref<engine::Image> _stateImage;
    engine::Ref<engine::Text> _chargeText;
    engine::Ref<engine::Text> _delayText;
    float _delayTime = 0.0f;

private:
    void refresh();
};

}  // namespace velmora
