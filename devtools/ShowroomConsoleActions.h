#pragma once
#include <string>

#include "engine/core/Component.h"

namespace velmora {

/// The garage's developer actions in the debug console: ads, currency, battery charge, campaign progress,
/// a test score and a progress reset. Those that grant, unlock, send or delete act only with --dev.
class ShowroomConsoleActions : public engine::Component {
    ENGINE_COMPONENT(ShowroomConsoleActions)
public:
    static constexpr float kCompletedTime = 5940.0f;

    void Awake() override;
    void OnDestroy() override;

    void ShowInterstitialAds();
    void ShowRewardedAds();
    void AddCharge();
    void AddCoins();
    void AddBeads();
    void OpenNextLevel();
    void OpenNextSeason();
    void SendScore();
    void ResetProgress();

private:
    /// Logs "<action> needs --dev" and refuses without it.
    static bool allowed(const char* action);
    /// Completes the progress track and moves on; false when nothing moved (last track of the campaign, or
    /// a progress that points at no track).
    static bool completeProgressTrack();
    static void writeAndReload();
};

}  // namespace velmora
