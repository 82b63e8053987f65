#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/render/ParticleSystem.h"

class Cup;
struct Save;

namespace velmora {

/// The prize wheel: builds the prize bank, places the prize models, draws the outcome before the spin, turns
/// the wheel along an authored curve and deflects the arrow on the pegs.
class SpinWheel : public engine::Component {
    ENGINE_COMPONENT(SpinWheel)
public:
    static constexpr float kTurnTime = 6.0f;
    static constexpr float kPegRing = 7.5f;
    static constexpr float kArrowTip = 1.2f;
    static constexpr float kContactDistance = 0.8f;
    static constexpr float kPegRadius = 0.4f;
    static constexpr float kArrowEasing = 12.0f;
    static constexpr float kArrowEasingCap = 0.99f;
    static constexpr float kFirstPrizeDelay = 0.5f;
    static constexpr float kPrizeInterval = 0.4f;
    static constexpr const char* kModelFolder = "Cars/ForGarage/";
    static constexpr const char* kCoinsPrizeKey = "CoinsPrize";

    engine::Event<> OnStartSpin;
    engine::Event<std::string> OnWinPrize;
    engine::Event<> OnEndSpin;
    std::vector<std::string> prizes;
    std::vector<engine::AnimationCurve> animationCurves;
    /// Authored spin profiles, one list of (time, value, in tangent, out tangent) keys per curve.
    std::vector<std::vector<engine::Vector4>> animationCurveKeys;
    std::vector<engine::Ref<engine::ParticleSystem>> _confetties;
    engine::Ref<engine::Transform> Arrow;
    engine::Ref<engine::Transform> Wheel;
    std::vector<engine::Ref<engine::Transform>> slots;
    /// Authored pins the arrow knocks against, placed where the arrow's pegs are for the bank on hand.
    std::vector<engine::Ref<engine::Transform>> pegs;
    bool spinning = false;
    int anglePerItem = 0;
    int randomTime = 2;
    int itemNumber = -1;
    engine::Quaternion targetArrowRot = engine::Quaternion::identity;
    engine::Quaternion def_arrowRot = engine::Quaternion::identity;
    engine::Vector3 def_arrowForward{0.0f, 0.0f, 1.0f};
    std::shared_ptr<Cup> _curCup;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Starts a spin unless one runs or the wheel has nothing to land on.
    void StartSpin();
    void StartConfetti();
    void StopConfetti();

    void GetPrizesBank();
    void GetPrizeNum();

    /// The prizes offered: the three starter cars without a career car, else the season's award cars, each
    /// owned one replaced by a coin prize worth its price.
    static std::vector<std::string> PrizesBank(const Save& save, const Cup& season);
    /// One draw over the tickets of the prizes (catalogue weights, or a coin prize's own); the first index of
    /// the won prize, -1 when there is no ticket.
    static int DrawPrizeIndex(const std::vector<std::string>& prizes);
    /// The coin amount of a coin prize ("Coins_<amount>_<weight>"); 0 for anything else.
    static int CoinAmount(const std::string& prize);
    static bool IsCoinPrize(const std::string& prize);
    /// The wheel's angle at the end of a spin.
    static float FinalAngle(int anglePerItem, float offset, int itemNumber, int turns);

private:
    /// Puts slot i on the ring where a wheel rotation of i * anglePerItem brings it under the arrow, and pin i
    /// on peg i, so one authored wheel serves banks of any size.
    void arrangeSlots();
    engine::Routine placePrizes(std::vector<std::string> bank);
    engine::Routine turn(float duration, float finalAngle);
    void updateArrow();
    void placePrize(int index, const std::string& prize);
};

}  // namespace velmora
