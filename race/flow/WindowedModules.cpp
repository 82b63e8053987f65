/*
 * Builds the renderer, input source and UI around one window, adds them to the engine and takes
 * them out again on destruction. Both constructors end in start(), which needs window_ to be set.
 * A renderer failure there returns before any module is added and leaves ui_ null, which ok() and
 * the destructor both read as nothing registered. Modules go in as window, input, renderer, UI and
 * come out in reverse.
 */
#include "race/flow/WindowedModules.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/sdk/console/DebugConsoleOverlay.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/gl/UiGlRenderer.h"

namespace velmora {

WindowedModules::WindowedModules(engine::Engine& engine, const Options& options) : engine_(engine) {
    ownWindow_ = engine::Window::Create(options.window, &error_);
    window_ = ownWindow_.get();
    if (window_ != nullptr) start(options);
}

WindowedModules::WindowedModules(engine::Engine& engine, engine::Window& window, const Options& options)
    : engine_(engine), window_(&window) {
    start(options);
}

void WindowedModules::start(const Options& options) {
    engine::Window* window = window_;
    try {
        backend_ = std::make_unique<engine::GlRenderBackend>([window] { window->SwapBuffers(); });
    } catch (const std::exception& e) {
        error_ = std::string("The renderer could not start: ") + e.what();
        return;
    }
    render_ = std::make_unique<engine::RenderModule>(*backend_);
    render_->SetDrawLists(options.drawLists);
    if (options.input == Input::Devices) {
        input_ = std::make_unique<engine::SdlInput>();
    } else if (options.input == Input::Scripted) {
        auto scripted = std::make_unique<engine::ScriptedInput>();
        // Taken before the move, because input_ holds the base type; input_ owns the source and
        // scripted_ only points at it.
        scripted_ = scripted.get();
        input_ = std::move(scripted);
    }
    ui_ = std::make_unique<engine::UiModule>(std::make_unique<engine::UiGlRenderer>());
    engine_.AddModule(window_);
    if (input_) engine_.AddModule(input_.get());
    engine_.AddModule(render_.get());
    engine_.AddModule(ui_.get());
    // It adds itself to the engine.
    if (options.debugConsole) console_ = std::make_unique<engine::sdk::DebugConsoleOverlay>(engine_, *window_);
}

WindowedModules::~WindowedModules() {
    // The overlay was built on the engine and the window, so it goes while both still have their
    // modules in place.
    console_.reset();
    if (ui_) {
        engine_.RemoveModule(ui_.get());
        engine_.RemoveModule(render_.get());
        if (input_) engine_.RemoveModule(input_.get());
        engine_.RemoveModule(window_);
    }
    // Each object goes before what it was built on: the renderer before its backend, and the
    // backend before the window its callback swaps.
    ui_.reset();
    render_.reset();
    backend_.reset();
    input_.reset();
    ownWindow_.reset();
}

}  // namespace velmora
