#pragma once

namespace velmora {

/// The colour channel that keys a road surface.
enum class RoadChanel : int { Red = 0, Green = 1, Blue = 2, Alpha = 3 };

}  // namespace velmora
