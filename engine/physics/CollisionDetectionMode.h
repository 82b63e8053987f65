#pragma once

namespace engine {

/// Discrete bodies may pass through thin colliders at speed; the continuous modes sweep them.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

}  // namespace engine
