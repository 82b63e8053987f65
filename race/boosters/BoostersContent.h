#pragma once

namespace velmora {

/// Makes the boosters, projectiles, pads and caps usable in content files and by type name, and plugs the
/// booster table into the cars, the race level and the track generator's mines. Safe to call more than once.
class BoostersContent {
public:
    static void Register();
};

}  // namespace velmora
