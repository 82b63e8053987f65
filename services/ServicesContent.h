#pragma once

namespace velmora {

/// Makes the service components usable in scene and template files; called once at start-up.
class ServicesContent {
public:
    static void Register();
};

}  // namespace velmora
