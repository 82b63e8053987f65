#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "track/RoadChanel.h"

namespace engine {
class AudioClip;
class ParticleSystem;
}  // namespace engine

namespace velmora {

/// Grip and look of one road. Cars compare surfaces by identity, so a surface is shared, never copied.
struct RoadSurface {
    RoadChanel roadChanel = RoadChanel::Red;
    float traction = 1.0f;
    /// A car moving onto this surface eases its grip at (this viscosity)^2 / (previous viscosity).
    float viscosity = 1.0f;
    float skidmarksMinVelocity = 0.5f;
    /// Skid marks are drawn only when alpha is above 0.01.
    engine::Color skidmarksColor = engine::Color::clear;
    std::shared_ptr<engine::AudioClip> skidSound;
    bool emitParticles = false;
    std::shared_ptr<engine::ParticleSystem> particles;
    float rate = 0.5f;
};

}  // namespace velmora
