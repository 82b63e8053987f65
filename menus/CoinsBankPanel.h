#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "menus/BankPanel.h"

namespace velmora {

/// Sells coin packs for beads, after a confirmation, and gives free coins for a watched rewarded ad.
class CoinsBankPanel : public BankPanel {
    ENGINE_COMPONENT(CoinsBankPanel)
public:
    static constexpr float kAdsDelay = 0.5f;

    CoinsBankPanel();
    CoinsBankPanel(const CoinsBankPanel&) = default;

    void Awake() override;
    void open() override;
    void applyLocale() override;
    void itemClick(BankItemRenderer* item) override;
    void adsButtonClick();
    void adsStartInvoker();
    void onAdsComplete(bool isRewarded);

    /// 30 coins per season reached.
    static int AdsReward();

    engine::Ref<engine::Button> _adsButton;
};

}  // namespace velmora
