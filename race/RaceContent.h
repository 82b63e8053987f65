#pragma once

namespace velmora {

/// Everything a race scene's files may name: the engine's components, then each game layer up to the race's,
/// lower layers first because game components name engine types as their bases and fields. Safe to call again.
class RaceContent {
public:
    static void Register();
};

}  // namespace velmora
