#pragma once

namespace velmora {

/// Makes the AI driver and the rubber band usable in content files and by type name (race set-up adds a
/// driver to a car template that lacks one). Safe to call more than once.
class AIContent {
public:
    static void Register();
};

}  // namespace velmora
