/*
 * Holds the game view's size and full-screen flag as process-wide state that the window feeds and
 * game code reads.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int g_width = 1280, g_height = 720;
bool g_fullScreen = false;
std::function<void(bool)>& handler() {
    static std::function<void(bool)> h;
    return h;
}
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
bool Screen::fullScreen() { return g_fullScreen; }

void Screen::SetFullScreen(bool value) {
    // With a handler the flag is not touched here; SetFullScreenFlag records the outcome.
    if (handler()) handler()(value);
    else g_fullScreen = value;
}

void Screen::SetSize(int width, int height) {
    // At least one pixel each way, so divisions by the size stay defined.
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

void Screen::SetFullScreenHandler(std::function<void(bool)> h) { handler() = std::move(h); }
void Screen::SetFullScreenFlag(bool value) { g_fullScreen = value; }

}  // namespace engine
