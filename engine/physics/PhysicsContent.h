#pragma once

namespace engine {

/// Makes the physics components available to scene and template files.
class PhysicsContent {
public:
    static void Register();
};

}  // namespace engine
