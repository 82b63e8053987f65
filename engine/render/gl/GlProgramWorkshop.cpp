/*
 * Starts a second process that fills the cache folder with compiled programs, and holds the code
 * which that process runs. GlProgram::Build calls RunHelperOnce when a program is not kept yet; on
 * the helper's side KeepAll sends every program through the same Build. The helper reports back
 * through its exit code and the files it leaves. One mutex guards the helper's path and the
 * outcome of its run.
 */
#include "engine/render/gl/GlProgramWorkshop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaders.h"

extern char** environ;

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::string helper;
    bool ran = false;
    bool ok = false;
};

State& state() {
    static State s;
    return s;
}

// Runs the helper and waits for it; true when it exited with 0. Its log is not the game's: it goes nowhere, and a
// program that does not compile says why when the game compiles it itself.
bool runHelper(const std::string& executable, const std::string& cacheFolder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Nothing else the game holds open (its save, the data folder's lock) goes with it.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::string argument = GlProgramWorkshop::kArgument;
    char* argv[] = {const_cast<char*>(executable.c_str()), argument.data(), const_cast<char*>(cacheFolder.c_str()),
                    nullptr};
    pid_t child = 0;
    // posix_spawn returns the error number itself and takes the path as it stands, without
    // searching PATH.
    const int spawned = posix_spawn(&child, executable.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        Log::Warning("The shader program helper did not start (" + executable + "); compiling here.");
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(GlProgramWorkshop::kPatienceMs);
    int status = 0;
    for (;;) {
        // With WNOHANG waitpid returns 0 while the child still runs, which lets the loop check the
        // deadline between its short sleeps.
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // A killed child stays a zombie until it is waited for; a signal can interrupt that
            // wait, so it is repeated.
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            Log::Warning("The shader program helper took too long and was stopped; compiling here.");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    Log::Warning("The shader program helper failed; compiling here.");
    return false;
}

}  // namespace

void GlProgramWorkshop::SetHelper(const std::string& executable) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.helper = executable;
    s.ran = false;
    s.ok = false;
}

bool GlProgramWorkshop::RunHelperOnce() {
    State& s = state();
    // The lock is held for the whole run: a second thread waits here and then gets the same answer
    // instead of starting another helper.
    std::lock_guard lock(s.mutex);
    // A failed run counts as the run, so later programs get false at once and do not wait again.
    // With no helper set, `ok` is still false.
    if (s.ran || s.helper.empty()) return s.ok;
    s.ran = true;
    s.ok = runHelper(s.helper, Application::temporaryCachePath());
    return s.ok;
}

int GlProgramWorkshop::KeepAll() {
    WindowOptions o;
    o.title = "Velmora shader programs";
    o.width = 64;
    o.height = 64;
    o.resizable = false;
    o.hidden = true;
    std::string error;
    // The window has to outlive each GlProgram made below, because their destructors call OpenGL
    // and need its context.
    std::unique_ptr<Window> window = Window::Create(o, &error);
    if (!window) {
        Log::Error("No context for the shader programs: " + error);
        return 1;
    }
    for (const GlShaders::Program& p : GlShaders::all()) {
        try {
            // Build writes the cache file itself, so the object can go right away. No helper may
            // be set in this process, or Build would start one in turn.
            GlProgram program;
            program.Build(p.vertex, p.fragment);
        } catch (const std::exception& e) {
            Log::Error(e.what());
            return 1;
        }
    }
    return 0;
}

}  // namespace engine
