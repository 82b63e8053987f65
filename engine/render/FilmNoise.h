#pragma once
#include <array>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

/// One frame of an old film's look, as a backend draws it over a camera's picture: the picture turned grey and
/// toned, grain, vertical scratches, a flicker of the light and a darkening towards the corners.
struct FilmNoise {
    static constexpr int kMaxScratches = 8;
    struct Scratch {
        float x = 0.5f;       ///< across the picture, 0..1
        float width = 1.0f;   ///< half width, pixels
        float strength = 0;   ///< -1..1: a dark or a light line
        float seed = 0;       ///< where along it the line breaks
    };
    bool monochrome = true;
    Color tone = Color::white;     ///< multiplies the grey picture (a sepia)
    float grain = 0.2f;            ///< 0..1
    float grainSize = 2.0f;        ///< pixels per grain
    Vector2 grainOffset;           ///< moves the grain each film frame
    float scratch = 0.5f;          ///< 0..1, scales every scratch's strength
    int scratchCount = 0;
    std::array<Scratch, kMaxScratches> scratches{};
    float brightness = 1.0f;       ///< this film frame's flicker
    float vignette = 0.4f;         ///< 0..1
};

}  // namespace engine
