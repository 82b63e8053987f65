#pragma once

namespace engine {

/// How a 3D source fades with distance between its min and max distance.
enum class AudioRolloffMode {
    Logarithmic = 0,  ///< minDistance / distance, held at its value at maxDistance beyond it
    Linear = 1,       ///< 1 at minDistance down to 0 at maxDistance
};

}  // namespace engine
