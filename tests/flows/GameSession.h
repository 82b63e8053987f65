// The game as the velmora executable starts it with no options, on a data folder of the test's own.
#pragma once
#include <memory>
#include <string>

namespace engine {
class Engine;
class ScriptedInput;
}  // namespace engine

namespace velmora {
class HeadlessModules;
class WindowedModules;
}

namespace flows {

/// One run of the game: the engine modules the executable uses, content registered as it registers it, and the
/// start-up scene. The input is always the scripted source, so a test plays with the keys and the pointer.
class GameSession {
public:
    /// Headless: the null picture with culling and the UI's layout and hit tests. Window: the OpenGL window
    /// and renderer (for captures), as a player sees it.
    enum class Picture { Headless, Window };

    /// `seed` seeds the game's random generator as `velmora --seed` does.
    GameSession(std::string dataDir, Picture picture, unsigned seed);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Builds the engine and switches to the first scene (the start-up scene unless `--scene` would name
    /// another); false with `error` when no window could open.
    bool Start(std::string& error);
    /// The scene to start in instead of the start-up scene, as `velmora --scene NAME`.
    void SetFirstScene(const std::string& scene) { firstScene_ = scene; }
    /// Quits as the executable does at its end: application quit, queued writes flushed, the store closed.
    void Stop();
    /// Stop, and forget everything a process would forget: the data folder is as the process left it.
    void Quit();
    /// Quit, then Start again on the same data folder.
    bool Restart(std::string& error);

    /// One frame of the game clock's fixed frame time.
    void Frame();
    static constexpr float kFrameTime = 1.0f / 60.0f;

    bool running() const { return engine_ != nullptr; }
    bool windowed() const { return windowed_ != nullptr; }
    engine::Engine& engine() { return *engine_; }
    engine::ScriptedInput& input() { return *input_; }
    const std::string& dataDir() const { return dataDir_; }

private:
    static void ForgetProcessState();

    std::string dataDir_;
    Picture picture_;
    unsigned seed_;
    std::string firstScene_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<velmora::HeadlessModules> headless_;
    std::unique_ptr<velmora::WindowedModules> windowed_;
    engine::ScriptedInput* input_ = nullptr;
};

}  // namespace flows
