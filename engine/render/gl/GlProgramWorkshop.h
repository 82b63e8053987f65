#pragma once
#include <string>

namespace engine {

/// Makes the engine's programs in a process of their own. The GLSL compiler, once used, keeps several megabytes
/// in its process for that process's life; a game that takes every program from the cache folder never starts
/// it. So when the game meets a program that is not kept yet, it runs a helper (its own executable with
/// `kArgument` and the cache folder) that builds and keeps every program of GlShaders, and then takes them from
/// the cache folder. Without a helper, or when the helper fails, programs are compiled in the game's process.
class GlProgramWorkshop {
public:
    /// The first argument that makes the executable a helper; the cache folder follows it.
    static constexpr const char* kArgument = "--keep-programs";
    /// How long the game waits for the helper before it ends it and compiles on its own.
    static constexpr int kPatienceMs = 20000;

    /// The executable run as the helper (empty: none, the default). Setting it lets the helper run once more.
    static void SetHelper(const std::string& executable);
    /// In the game: runs the helper for the current cache folder, once per process; true when it ended well.
    static bool RunHelperOnce();
    /// In the helper: a hidden window's context builds, and so keeps, every program. The exit code.
    static int KeepAll();
};

}  // namespace engine
