#pragma once
#include <memory>

#include "engine/core/EngineModule.h"

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace engine::sdk {

/// The debug console's window on the game screen (Dear ImGui on OpenGL): a button per action and a check box
/// per variable; F1 or the backquote key shows and hides it. Exists only with --dev: otherwise constructing
/// it does nothing. It adds itself to the engine and removes itself when destroyed; it needs the window's
/// GL context current for its whole life.
class DebugConsoleOverlay final : public EngineModule {
public:
    DebugConsoleOverlay(Engine& engine, Window& window);
    ~DebugConsoleOverlay() override;
    DebugConsoleOverlay(const DebugConsoleOverlay&) = delete;
    DebugConsoleOverlay& operator=(const DebugConsoleOverlay&) = delete;

    void Render() override;
    /// After the game's canvas, so the console draws on top.
    int order() const override { return 300; }

    bool isVisible() const { return _visible; }

private:
    /// Reads the frame's input events before the game's input takes them.
    class InputTap;

    Engine* _engine = nullptr;
    std::unique_ptr<InputTap> _tap;
    bool _started = false;
    bool _visible = false;
};

}  // namespace engine::sdk
