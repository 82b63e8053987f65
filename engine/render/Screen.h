#pragma once
#include <functional>

namespace engine {

/// Size of the game view in pixels (the window's drawable size; 1280 × 720 without a window).
class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    /// Asks the window to switch; without a window only the flag changes.
    static void SetFullScreen(bool value);

    // Used by the window.
    static void SetSize(int width, int height);
    static void SetFullScreenHandler(std::function<void(bool)> handler);
    static void SetFullScreenFlag(bool value);
};

}  // namespace engine
