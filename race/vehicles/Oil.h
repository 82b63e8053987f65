#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "race/vehicles/Obstacle.h"
#include "track/RoadSurface.h"


/// An oil slick: a car that drives into it takes its surface for a moment.
class Oil : public Obstacle {
    ENGINE_COMPONENT(Oil)
public:
    std::shared_ptr<velmora::RoadSurface> surface;
    /// The slick's surface as authored; the one surface object cars take is made from it on creation.
    velmora::RoadSurface _surfaceValues;
    engine::Ref<engine::ParticleSystem> _splashParticles;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
