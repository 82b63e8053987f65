#pragma once

namespace velmora {

/// Makes the developer components usable in scene files; called once at start-up.
class DevtoolsContent {
public:
    static void Register();
};

}  // namespace velmora
