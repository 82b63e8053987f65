#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/ScrollRect.h"
#include "race/screens/ResultItemRenderer.h"
#include "race/screens/WinningData.h"

class Racer;
namespace cobrill {
class CustomEvent;
}
class Track;

/// The rewards page: the coins won, line by line, go into the pending winnings (the garage or the next race
/// pays them); a rewarded ad may double them; Next leads back to the garage, Replay into the same race.
class ResultProfit : public engine::Component {
    ENGINE_COMPONENT(ResultProfit)
public:
    static constexpr float kLineInterval = 0.75f;
    static constexpr float kButtonsDelay = 1.25f;
    static constexpr float kFadeTime = 0.35f;
    static constexpr float kAudioFade = 0.5f;
    static constexpr float kRateUsDays = 2.0f;
    static constexpr int kRateUsTrack = 7;
    /// The share of the track's cash prize by finishing place 1 to 6.
    static constexpr std::array<float, 6> priceScale{1.0f, 0.75f, 0.5f, 0.375f, 0.25f, 0.125f};
    static constexpr engine::Color kTotalColor{1.0f, 1.0f, 135.0f / 255.0f, 1.0f};

    ResultProfit();
    ResultProfit(const ResultProfit& other);

    engine::Ref<engine::ScrollRect> _table;
    engine::Ref<engine::Transform> _header;
    /// The line slots in display order; a race fills at most eleven.
    std::vector<engine::Ref<ResultItemRenderer>> rows;
    int32_t _index = 0;
    std::vector<WinningData> _winningDataList;
    engine::Ref<engine::Transform> _adsTransform;
    engine::Ref<engine::Transform> _doubleTransform;
    engine::Ref<engine::Transform> _chargeTransform;
    engine::Ref<engine::Transform> _retireTransform;
    engine::Ref<engine::Transform> _nextTransform;

    /// The reward lines of the player's race on `track`, in display order.
    static std::vector<WinningData> Winnings(const Racer& racer, const Track& track);
    /// The chance that doubling is offered for these winnings, 0..1.
    static float DoubleChance(int winning);

    void calculateWinnings();
    bool rateUsPrompt();

    void nextButtonClick();
    void replayButtonClick();
    void doubleButtonClick();
    void adsButtonClick();

    void showButtonsInvoker();
    void chargeUpdateInvoker();
    void doubleStartInvoker();
    void adsStartInvoker();
    void showNextButtonInvoker();
    engine::Routine showWinningInvoker();
    engine::Routine updateTableScroll();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void registerMethods();
    void onDoubleComplete(bool isRewarded);
    void onAdsComplete(bool isRewarded);
    void addTotalLine(const std::string& description, int amount);
    void fadeToSilence();
    static void restoreAudio();
    void onNextFadeComplete(cobrill::CustomEvent& event);
    void onReplayFadeComplete(cobrill::CustomEvent& event);
};
