#pragma once

namespace engine {

/// How AddForce and AddTorque read their vector: per second of the step, or at once; with or without the mass.
enum class ForceMode {
    Force,           // mass-divided, times the step
    Acceleration,    // times the step, mass ignored
    Impulse,         // mass-divided, at once
    VelocityChange,  // at once, mass ignored
};

}  // namespace engine
