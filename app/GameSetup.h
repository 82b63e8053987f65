#pragma once

#include <iosfwd>
#include <string>

namespace engine {
class Engine;
}

/// What every run of the game does before its first scene and after its last frame.
class GameSetup {
public:
    /// Makes every component, asset type and scene of every library known to content and scene loading.
    static void RegisterContent();
    /// Loads every shipped scene, template and data file, checks what the components declare they need and
    /// resolves the code's keys; prints one line per problem (those the allow-list file names are counted
    /// apart); the exit status.
    static int CheckContent(std::ostream& out, const std::string& allowList = {});
    /// Writes the registered component types, their fields and declarations as JSON for the generators in
    /// tools/; the exit status.
    static int WriteRegistry(const std::string& file);
    /// Switches `engine` to the first scene of the run. A scene started directly (not the start-up scene) first
    /// gets what the start-up scene gives every later scene: settings loaded and the player's language set.
    static void StartScene(engine::Engine& engine, const std::string& scene);
    /// Finishes the background writes and transfers before the process ends.
    static void Shutdown();
};
