/*
 * Keeps opponents near the player by retuning their cars according to the gap between them. Start
 * measures the race once; Update counts unpaused frames and, when an adjustment is due, passes
 * each opponent's coefficient from CalcCoefficient to CalculateParametrs. The tuning is worked out
 * from the slot's stats each time and not from the car's present values, so successive
 * coefficients do not pile up.
 */
#include "race/ai/AICheatController.h"

#include <memory>

#include "data/CarSlot.h"
#include "data/GlobalSettings.h"
#include "data/ShareData.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "race/flow/RaceManager.h"
#include "race/flow/Racer.h"
#include "race/vehicles/Car.h"
#include "track/TrackPath.h"

using engine::Mathf;

namespace {
/// The first adjustment comes on this frame; the counter then restarts at 1, so later ones are 238 frames apart.
constexpr int kAdjustFrame = 239;
/// Opponents get more grip than set-up gives them, at any coefficient.
constexpr float kTractionBonus = 1.225f;
}  // namespace

// Without a graph path the length stays 0. The gap does not suffer, as the length cancels out when
// two progress values are subtracted.
void AICheatController::Start() {
    _raceManager = GetComponent<RaceManager>();
    RaceManager* manager = _raceManager.get();
    if (manager == nullptr) return;
    float lapLength = 0.0f;
    if (velmora::GraphPath* graph = manager->GraphPath()) lapLength = velmora::TrackPath(graph->GetLapPath(false, true)).GetLenghtPath();
    _raceLenght = lapLength * static_cast<float>(manager->LapsCount());
}

void AICheatController::Update() {
    if (engine::Time::deltaTime() == 0.0f) return;
    _counter += 1;
    if (_counter != kAdjustFrame) return;
    // Reset before the early returns below: a counter left at 239 would go on to 240 and never
    // match again.
    _counter = 1;
    RaceManager* manager = _raceManager.get();
    if (manager == nullptr) return;
    const std::shared_ptr<Racer> player = manager->PlayerRacer();
    if (player && player->finished) return;  // the opponents keep their last tuning
    // Without a factor the gap would divide by zero and every opponent's physics would become NaN.
    if (velmora::ShareData::aiCheatFactor.x <= 0.0f || !player) {
        // The flag limits this to one message instead of one per adjustment.
        if (!_warnedNoFactor)
            engine::Log::Warning("AICheatController: no catch-up factor or no player racer; opponents stay as tuned");
        _warnedNoFactor = true;
        return;
    }
    for (const std::shared_ptr<Racer>& racer : manager->racers) {
        if (!racer || racer == player) continue;
        // Racers whose car reference is empty or not a Car are passed over.
        if (auto* opponent = dynamic_cast<Car*>(racer->Car.get())) CalculateParametrs(opponent, CalcCoefficient(*racer));
    }
}

// Maps the gap from -f.x..f.x to f.y..f.z. With f = (100, 0.9, 1.1) and an opponent 50 behind, t
// is 150 / 200 = 0.75 and the result 1.05, times the racer's difficulty. Level with the player it
// is 1.0.
float AICheatController::CalcCoefficient(const Racer& racer) {
    const engine::Vector3 f = velmora::ShareData::aiCheatFactor;
    RaceManager* manager = _raceManager.get();
    const std::shared_ptr<Racer> player = manager != nullptr ? manager->PlayerRacer() : nullptr;
    // Checked here as well as in Update, since this method is public and divides by f.x.
    if (f.x <= 0.0f || !player) {
        dist = 0.0f;
        return 1.0f;
    }
    const float L = _raceLenght;
    const float playerProgress = L - manager->GetDistToEndRace(*player);
    const float progress = L - manager->GetDistToEndRace(racer);
    const float gap = Mathf::Clamp(playerProgress - progress, -f.x, f.x);
    dist = gap;
    const float t = (f.x + gap) / (2.0f * f.x);
    return (f.y + (f.z - f.y) * t) * racer.difficult;
}

void AICheatController::CalculateParametrs(Car* car, float coefficient) {
    if (car == nullptr) return;
    const CarSlot* slot = car->carslot.get();
    // A car without a slot keeps its current tuning.
    if (slot == nullptr) {
        engine::Log::Warning("AICheatController: car '" + car->gameObject()->name() + "' has no slot to tune from");
        return;
    }
    using G = GlobalSettings;
    const float handling = slot->curHandling;
    car->traction = Mathf::Lerp(G::UPGRADE_MIN_HANDLING, G::UPGRADE_MAX_HANDLING, handling) * kTractionBonus * coefficient;
    car->acceleration = Mathf::Lerp(G::UPGRADE_MIN_ACCELERATION, G::UPGRADE_MAX_ACCELERATION, slot->curAcceleration) * coefficient;
    // The limit applies before the coefficient, so a trailing car may exceed it: 200 at 1.05
    // becomes 210.
    car->maxSpeed = Mathf::Clamp(Mathf::Lerp(G::UPGRADE_MIN_SPEED, G::UPGRADE_MAX_SPEED, slot->curSpeed), 0.0f, G::UPGRADE_MAX_SPEED) *
                    coefficient;
    car->torqueAcceleration = Mathf::Lerp(G::CAR_MIN_TORQUE, G::CAR_MAX_TORQUE, handling) * coefficient;
    car->robustness =
        Mathf::Lerp(G::UPGRADE_MIN_ROBUSTNESS, G::UPGRADE_MAX_ROBUSTNESS, slot->curRobustness) * coefficient;
    // Runs from MAX to MIN, so handling of 1 gives the MIN angles. The coefficient is left out, so
    // the gap to the player does not change them.
    car->blank.x = Mathf::Lerp(G::CAR_MAX_SLOPE_ANGLES.x, G::CAR_MIN_SLOPE_ANGLES.x, handling);
    car->blank.z = Mathf::Lerp(G::CAR_MAX_SLOPE_ANGLES.z, G::CAR_MIN_SLOPE_ANGLES.z, handling);
}

ENGINE_REGISTER_COMPONENT(AICheatController) {}
