#pragma once

namespace engine {
class ParticleSystem;
}

/// Small helpers for particle effects built from several systems.
class ParticlesUtils {
public:
    /// Sets the emission rate of the system and of every system below it; nothing for none.
    static void SetEmissionRate(engine::ParticleSystem* particleSystem, float rate);
};
