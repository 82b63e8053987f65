#pragma once

namespace engine {

/// Where content sits in a rectangle: rows upper, middle, lower; columns left, center, right.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

/// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
/// 0 upper, 0.5 middle, 1 lower (measured from the top).
constexpr float VerticalFractionFromTop(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
