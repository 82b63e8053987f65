#pragma once

namespace velmora {

/// Makes the car, cube-body and debris components usable in content files. Safe to call more than once.
class VehicleContent {
public:
    static void Register();
};

}  // namespace velmora
