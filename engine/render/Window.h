#pragma once
#include <memory>
#include <string>

#include "engine/core/EngineModule.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Velmora";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool vsync = false;
    bool resizable = true;
    /// For tests: a context without showing anything.
    bool hidden = false;
};

/// The game's window with its OpenGL 3.3 core context. Each frame it handles the window's own events: the
/// drawable size becomes Screen's, focus loss and minimising pause the application (and focus and restoring
/// resume it), closing requests quit, F11 or Alt+Enter toggles full screen.
class Window final : public EngineModule {
public:
    /// Null, with `error` set, when there is no display or no OpenGL 3.3 core.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void BeginFrame() override;
    int order() const override { return -200; }

    void SwapBuffers();
    void SetFullScreen(bool value);
    bool fullScreen() const { return fullScreen_; }
    bool minimized() const { return minimized_; }
    bool focused() const { return focused_; }
    int drawableWidth() const;
    int drawableHeight() const;
    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    void updateSize();
    void setPaused(bool paused);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullScreen_ = false;
    bool minimized_ = false;
    bool focused_ = true;
    bool paused_ = false;
};

}  // namespace engine
