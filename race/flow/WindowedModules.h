#pragma once
#include <memory>
#include <string>

#include "engine/render/Window.h"

namespace engine {
class Engine;
class EngineModule;
class GlRenderBackend;
class RenderModule;
class ScriptedInput;
class UiModule;
}  // namespace engine

namespace velmora {

/// The engine modules of a run in a window, added for as long as this lives: the window with its OpenGL
/// picture, the UI drawn over it, the input, and with --dev the debug console's overlay. The executable, the
/// benchmarks that draw and the window tests run with this set; HeadlessModules is its counterpart without a
/// window.
class WindowedModules {
public:
    enum class Input {
        /// Keyboard, mouse and controller (the player).
        Devices,
        /// A scripted source that tests and benchmarks drive.
        Scripted,
        None,
    };
    struct Options {
        engine::WindowOptions window;
        Input input = Input::Devices;
        /// Off leaves the screen's 3D pass out of each frame; pictures taken on demand are drawn in full.
        bool drawLists = true;
        /// The debug console's overlay (shown only with --dev).
        bool debugConsole = false;
    };

    /// Opens the window and adds the modules. ok() is false, with error(), when there is no display or no
    /// OpenGL 3.3 core (windowOpened() tells which) or the renderer does not start.
    WindowedModules(engine::Engine& engine, const Options& options);
    /// The same on a window opened elsewhere, which stays open after this (one window for several engines).
    WindowedModules(engine::Engine& engine, engine::Window& window, const Options& options);
    ~WindowedModules();
    WindowedModules(const WindowedModules&) = delete;
    WindowedModules& operator=(const WindowedModules&) = delete;

    bool ok() const { return ui_ != nullptr; }
    bool windowOpened() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }

    engine::RenderModule& render() { return *render_; }
    /// The scripted source with Input::Scripted, else null.
    engine::ScriptedInput* scriptedInput() { return scripted_; }

private:
    void start(const Options& options);

    engine::Engine& engine_;
    std::unique_ptr<engine::Window> ownWindow_;
    engine::Window* window_ = nullptr;
    std::string error_;
    std::unique_ptr<engine::GlRenderBackend> backend_;
    std::unique_ptr<engine::RenderModule> render_;
    std::unique_ptr<engine::EngineModule> input_;
    engine::ScriptedInput* scripted_ = nullptr;
    std::unique_ptr<engine::UiModule> ui_;
    std::unique_ptr<engine::EngineModule> console_;
};

}  // namespace velmora
