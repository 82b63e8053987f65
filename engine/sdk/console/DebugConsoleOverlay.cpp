/*
 * Draws the console with Dear ImGui and feeds it input through two engine modules: InputTap
 * toggles visibility or forwards events early in the frame, and the overlay draws late. Clicks do
 * not touch the registry while drawing; they are posted to MainThreadQueue and reach DebugConsole
 * by name. Dev mode is read once, in the constructor, so SetDevMode must come before it.
 */
#include "engine/sdk/console/DebugConsoleOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/render/Window.h"
#include "engine/sdk/console/DebugConsole.h"

namespace engine::sdk {

class DebugConsoleOverlay::InputTap final : public EngineModule {
public:
    explicit InputTap(DebugConsoleOverlay& owner) : owner_(owner) {}
    void BeginFrame() override {
        SDL_Event events[64];
        // Peeked, not taken: the game's own input reads the same events afterwards.
        const int n = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_MULTIGESTURE);
        // SDL_PeepEvents gives -1 on error, and the loop then does not run.
        for (int i = 0; i < n; ++i) {
            const SDL_Event& e = events[i];
            // Key repeats do not toggle, so holding the key down switches the console once.
            if (e.type == SDL_KEYDOWN && e.key.repeat == 0 &&
                (e.key.keysym.sym == SDLK_F1 || e.key.keysym.sym == SDLK_BACKQUOTE)) {
                owner_._visible = !owner_._visible;
                continue;
            }
            if (owner_._visible) ImGui_ImplSDL2_ProcessEvent(&e);
        }
    }
    /// Between the window's events and the game's input.
    int order() const override { return -150; }

private:
    DebugConsoleOverlay& owner_;
};

DebugConsoleOverlay::DebugConsoleOverlay(Engine& engine, Window& window) {
    if (!DebugConsole::devMode()) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Without an ini file ImGui saves no layout, so the window starts at 10,10 in each run and
    // keeps a dragged place only within it.
    ImGui::GetIO().IniFilename = nullptr;
    if (!ImGui_ImplSDL2_InitForOpenGL(window.handle(), SDL_GL_GetCurrentContext()) || !ImGui_ImplOpenGL3_Init("#version 330")) {
        Log::Error("The debug console could not start its window");
        ImGui::DestroyContext();
        return;
    }
    // Set only after both backends are up; the destructor relies on it to know whether there is
    // anything to remove.
    _started = true;
    _engine = &engine;
    _tap = std::make_unique<InputTap>(*this);
    engine.AddModule(_tap.get());
    engine.AddModule(this);
    Log::Info("Debug console: F1 or ` shows it");
}

DebugConsoleOverlay::~DebugConsoleOverlay() {
    if (!_started) return;
    // Both modules leave the engine first, so neither can call into ImGui once its backends and
    // context are gone.
    _engine->RemoveModule(this);
    _engine->RemoveModule(_tap.get());
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void DebugConsoleOverlay::Render() {
    if (!_visible) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    // Passing &_visible gives the window a close button that clears the flag; this frame is still
    // finished, and the next Render returns early.
    ImGui::Begin("Debug console", &_visible, ImGuiWindowFlags_AlwaysAutoResize);
    for (const auto& name : DebugConsole::actionNames()) {
        // Actions run at the next frame's start, not in the middle of drawing.
        if (ImGui::Button(name.c_str())) MainThreadQueue::Post([name] { DebugConsole::Run(name); });
    }
    const auto variables = DebugConsole::variableNames();
    if (!variables.empty()) ImGui::Separator();
    for (const auto& name : variables) {
        // The check box flips only this local copy. Clicking a box that shows false posts
        // SetValue(name, true), and the variable changes when the queue runs.
        bool value = DebugConsole::value(name);
        if (ImGui::Checkbox(name.c_str(), &value)) MainThreadQueue::Post([name, value] { DebugConsole::SetValue(name, value); });
    }
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::sdk
