/*
 * Defines two console switches, both off by default, and forwards their values to the debug flags
 * of the two overlays. Awake registers the change handlers under this object, and OnDestroy
 * removes them by the same owner.
 */
#include "devtools/ConsoleVariables.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/sdk/console/DebugConsole.h"
#include "framework/debug/FPSDisplay.h"
#include "framework/debug/Stats.h"

namespace velmora {

using engine::sdk::DebugConsole;

void ConsoleVariables::Awake() {
    DebugConsole::DefineVariable(FpsPanel, false);
    DebugConsole::DefineVariable(StatsPanel, false);
    DebugConsole::AddChangeHandler(FpsPanel, this, &ConsoleVariables::onFpsChanged);
    DebugConsole::AddChangeHandler(StatsPanel, this, &ConsoleVariables::onStatsChanged);
    // Applies the values the switches hold now, so the overlays match without waiting for a
    // change.
    onFpsChanged(DebugConsole::value(FpsPanel));
    onStatsChanged(DebugConsole::value(StatsPanel));
    engine::Object::DontDestroyOnLoad(gameObject());
}

void ConsoleVariables::OnDestroy() { DebugConsole::RemoveHandlers(this); }

void ConsoleVariables::onFpsChanged(bool value) { FPSDisplay::setDEBUG(value); }

void ConsoleVariables::onStatsChanged(bool value) { Stats::setDEBUG(value); }

ENGINE_REGISTER_COMPONENT(ConsoleVariables) {}

}  // namespace velmora
