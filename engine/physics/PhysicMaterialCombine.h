#pragma once

namespace engine {

/// How two colliders' friction or bounciness meet. When the two differ, Maximum beats Multiply beats Minimum
/// beats Average.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

}  // namespace engine
