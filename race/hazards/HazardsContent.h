#pragma once

namespace velmora {

/// Makes the breakable obstacles, trackside hazards, railway and train components usable in content files.
/// Safe to call more than once.
class HazardsContent {
public:
    static void Register();
};

}  // namespace velmora
