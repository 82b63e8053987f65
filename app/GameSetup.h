#pragma once

#include <iosfwd>

/// What every run of the game does before its first scene and after its last frame.
class GameSetup {
public:
    /// Makes every component, asset type and scene of every library known to content and scene loading.
    static void RegisterContent();
    /// Loads every shipped scene, template and data file and prints one line per problem; the exit status.
    static int CheckContent(std::ostream& out);
    /// Finishes the background writes and transfers before the process ends.
    static void Shutdown();
};
