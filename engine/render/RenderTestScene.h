#pragma once

namespace engine {

/// A scene built in code for looking at the renderer: a road of boxes, six cars of 300 small cubes each and a
/// directional light with shadows, seen from the race camera's angle.
class RenderTestScene {
public:
    static constexpr const char* kName = "RenderTest";
    /// Registers the scene builder under kName.
    static void Register();
};

}  // namespace engine
