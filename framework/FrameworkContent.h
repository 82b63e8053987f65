#pragma once

namespace velmora {

/// Makes the framework's components (and the pool's entry records) usable in scene and template files.
/// Safe to call more than once; start-up calls it before the first scene loads.
class FrameworkContent {
public:
    static void Register();
};

}  // namespace velmora
