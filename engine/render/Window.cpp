/*
 * Opens an SDL window with an OpenGL 3.3 core context, keeps Screen informed of its pixel size and
 * full screen state, and turns window events into engine calls. Create builds everything in
 * dependency order and the destructor takes it down in reverse. BeginFrame pumps SDL's queue,
 * removes the window's events and merely peeks at key presses. Focus and minimised state together
 * decide whether the application is paused.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// The GL driver the context loaded stays loaded for the process: memory it keeps for its life is then still
// reachable at exit rather than orphaned by an unload, and nothing it left to run at exit points into freed code.
void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name != nullptr && (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libgallium") != nullptr)) {
                // RTLD_NOLOAD gives a handle only for a library already loaded, so nothing new
                // comes in. RTLD_NODELETE marks it as permanent, and dlclose then gives back just
                // the reference taken here.
                if (void* handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
            }
            // Zero continues the walk; any other value would end it at this library.
            return 0;
        },
        nullptr);
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& o, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video");
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // From here on the unique_ptr owns whatever exists: an early return runs the destructor, which
    // skips null handles and balances the video initialisation. The error text is fetched before
    // that cleanup.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w->window_) return fail("no window");
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail("no OpenGL 3.3 core context");
    // Follows context creation, since that is what loads the driver to be found.
    KeepGlDriverLoaded();
    // The swap interval and glGetString below act on the current context, so this must come before
    // them.
    SDL_GL_MakeCurrent(w->window_, w->context_);
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    w->fullScreen_ = o.fullScreen;
    Screen::SetFullScreenFlag(o.fullScreen);
    Window* raw = w.get();
    // The handler holds a plain pointer to this window, so the destructor removes it before
    // anything else.
    Screen::SetFullScreenHandler([raw](bool v) { raw->SetFullScreen(v); });
    w->updateSize();
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

Window::~Window() {
    Screen::SetFullScreenHandler(nullptr);
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Uses drawable pixels, not window units: with high-DPI scaling of 2, a 1280 × 720 window reports
// 2560 × 1440.
void Window::updateSize() { Screen::SetSize(drawableWidth(), drawableHeight()); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::SetFullScreen(bool value) {
    if (SDL_SetWindowFullscreen(window_, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Full screen switch failed: ") + SDL_GetError());
        // After a failed switch the flags still describe the actual window.
        return;
    }
    fullScreen_ = value;
    Screen::SetFullScreenFlag(value);
    updateSize();
}

void Window::setPaused(bool paused) {
    // Several events can ask for the same state; losing focus and then being minimised sends a
    // single pause.
    if (paused == paused_) return;
    paused_ = paused;
    Engine::current().SendApplicationPause(paused);
}

void Window::BeginFrame() {
    SDL_PumpEvents();
    // Only the window's own events are taken here; keys, mouse, touches and controllers stay for the input
    // source, which reads its range of event types.
    SDL_Event e;
    // Events in this range that no branch handles are removed and dropped.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT) > 0) {
        if (e.type == SDL_QUIT) {
            Engine::current().RequestQuit();
        } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: updateSize(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    Engine::current().SendApplicationFocus(false);
                    setPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    Engine::current().SendApplicationFocus(true);
                    // Resuming needs both focus and a window that is not minimised. A window
                    // restored without focus stays paused until focus arrives, and one focused
                    // while minimised waits for the restore.
                    if (!minimized_) setPaused(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    setPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimized_ = false;
                    if (focused_) setPaused(false);
                    updateSize();
                    break;
                case SDL_WINDOWEVENT_CLOSE: Engine::current().RequestQuit(); break;
                default: break;
            }
        }
    }
    SDL_Event keys[16];
    // Peeking leaves the presses queued for the input source. That source must take them out
    // before the next BeginFrame, or the same F11 press would switch again. At most 16 presses are
    // looked at per frame.
    int n = SDL_PeepEvents(keys, 16, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
    for (int i = 0; i < n; ++i) {
        const SDL_KeyboardEvent& k = keys[i].key;
        // A held key sends repeats, and each would flip full screen back and forth.
        if (k.repeat) continue;
        bool toggle = k.keysym.sym == SDLK_F11 || (k.keysym.sym == SDLK_RETURN && (k.keysym.mod & KMOD_ALT));
        if (toggle) SetFullScreen(!fullScreen_);
    }
}

}  // namespace engine
