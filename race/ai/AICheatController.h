#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Car;
class Racer;
class RaceManager;

/// The rubber band, on the race manager's object: on the 239th frame and then every 238 frames it re-tunes each
/// opponent's car from its stats, scaled up when it trails the player and down when it leads.
class AICheatController : public engine::Component {
    ENGINE_COMPONENT(AICheatController)
public:
    /// The clamped gap (player's progress minus the opponent's) of the opponent examined last.
    float dist = 0.0f;

    void Start() override;
    void Update() override;

    /// From the hand-over factor (full-effect gap, coefficient when leading, when trailing) and the racer's
    /// difficulty.
    float CalcCoefficient(const Racer& racer);
    /// The car's stats as race set-up tunes them, times the coefficient (traction times 1.225 of it).
    void CalculateParametrs(Car* car, float coefficient);

    int counter() const { return _counter; }
    float raceLenght() const { return _raceLenght; }

private:
    engine::Ref<RaceManager> _raceManager;
    int _counter = 0;
    float _raceLenght = 0.0f;
    bool _warnedNoFactor = false;
};
