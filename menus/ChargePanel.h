#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ChargeButton.h"
#include "menus/Panel.h"

namespace velmora {

/// The garage panel of battery charges: a bar of ten cells, a full refill for beads, one free charge for a
/// watched rewarded ad, and the countdown to the next charge.
class ChargePanel : public Panel {
    ENGINE_COMPONENT(ChargePanel)
public:
    static constexpr int kMaxCharge = 10;
    static constexpr int kRefillPrice = 15;
    static constexpr int kAdsCharge = 1;
    static constexpr float kAdsDelay = 0.5f;
    static constexpr float kPulseSpeed = 5.0f;

    ChargePanel();
    ChargePanel(const ChargePanel&) = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void open() override;
    void applyLocale() override;
    void setCharge(int value);
    void setDelay(int seconds);

    void chargeFullButtonClick();
    void chargePointButtonClick();
    void adsStartInvoker();
    void onAdsComplete(bool isRewarded);
    void chargeUpdateInvoker();

    /// The colour of every lit cell: hue 0 at one charge up to 108 at ten.
    static engine::Color CellColor(int charge);
    static engine::Color DimCellColor();

    /// Element 0 is the bar's own image, 1 and up the cells.
    std::vector<engine::Ref<engine::Image>> _progressImages;
    engine::Ref<ChargeButton> _chargeFullButton;
    engine::Ref<engine::Button> _chargePointButton;
    engine::Ref<engine::Text> _delayText;
    float _colorLerp = 0.0f;
    int _charge = 0;
};

}  // namespace velmora
