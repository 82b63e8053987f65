#pragma once

namespace velmora {

/// Makes the race level, its scene controller and menu, the input controller and the stuck-car recovery
/// usable in content files. Register the data library's components first (Velmora derives from Level).
class VelmoraContent {
public:
    static void Register();
};

}  // namespace velmora
