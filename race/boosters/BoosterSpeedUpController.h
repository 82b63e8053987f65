#pragma once
#include <memory>
#include <vector>

#include "race/boosters/BoosterController.h"

/// The speed-up pad: a nitro burst, at most once a second per car; a dark spot runs along its three arrows.
class BoosterSpeedUpController : public BoosterController {
    ENGINE_COMPONENT(BoosterSpeedUpController)
public:
    std::vector<std::shared_ptr<engine::Material>> _arrowMaterials;
    int _arrowIndex = 0;
    float _arrowWaveDelay = 0.0f;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    /// One frame of the arrow wave.
    void waveArrows(float dt);
};
