/*
 * Registers a null renderer, scripted input and the UI with the engine for this object's lifetime.
 * The engine is held by reference and must outlive it.
 */
#include "race/flow/HeadlessModules.h"

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderModule.h"
#include "engine/render/null/NullRenderBackend.h"
#include "engine/ui/UiModule.h"

namespace velmora {

// render_ is built on *backend_, so the backend must stay declared before it.
HeadlessModules::HeadlessModules(engine::Engine& engine, bool drawLists)
    : engine_(engine),
      backend_(std::make_unique<engine::NullRenderBackend>()),
      render_(std::make_unique<engine::RenderModule>(*backend_)),
      input_(std::make_unique<engine::ScriptedInput>()),
      ui_(std::make_unique<engine::UiModule>()) {
    render_->SetDrawLists(drawLists);
    engine_.AddModule(render_.get());
    engine_.AddModule(input_.get());
    engine_.AddModule(ui_.get());
}

// Unregisters in reverse order while the modules still exist; the members are destroyed only
// afterwards.
HeadlessModules::~HeadlessModules() {
    engine_.RemoveModule(ui_.get());
    engine_.RemoveModule(input_.get());
    engine_.RemoveModule(render_.get());
}

}  // namespace velmora
