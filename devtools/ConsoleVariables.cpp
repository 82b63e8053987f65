/*
 * Keeps one object alive across scene loads that passes changes of two console switches on to
 * their overlays. Awake claims the shared slot, defines the switches and subscribes to them;
 * OnDestroy removes the handlers and frees the slot.
 */
#include "devtools/ConsoleVariables.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/sdk/console/DebugConsole.h"
#include "framework/debug/FPSDisplay.h"
#include "framework/debug/Stats.h"

namespace velmora {

using engine::sdk::DebugConsole;

namespace {
engine::Ref<ConsoleVariables>& liveSlot() {
    static engine::Ref<ConsoleVariables> live;
    return live;
}
}  // namespace

ConsoleVariables* ConsoleVariables::live() { return liveSlot().get(); }

void ConsoleVariables::Awake() {
    if (ConsoleVariables* first = live(); first != nullptr && first != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    liveSlot() = this;
    DebugConsole::DefineVariable(FpsPanel, false);
    DebugConsole::DefineVariable(StatsPanel, false);
    DebugConsole::AddChangeHandler(FpsPanel, this, &ConsoleVariables::onFpsChanged);
    DebugConsole::AddChangeHandler(StatsPanel, this, &ConsoleVariables::onStatsChanged);
    // Applies the values the switches hold now, so the overlays match them without waiting for a
    // change.
    onFpsChanged(DebugConsole::value(FpsPanel));
    onStatsChanged(DebugConsole::value(StatsPanel));
    engine::Object::DontDestroyOnLoad(gameObject());
}

void ConsoleVariables::OnDestroy() {
    // A surplus copy destroyed by Awake also ends up here; without this check it would clear the
    // slot that belongs to the live one.
    if (live() != this) return;
    DebugConsole::RemoveHandlers(this);
    liveSlot() = nullptr;
}

void ConsoleVariables::onFpsChanged(bool value) { FPSDisplay::setDEBUG(value); }

void ConsoleVariables::onStatsChanged(bool value) { Stats::setDEBUG(value); }

ENGINE_REGISTER_COMPONENT(ConsoleVariables) {}

}  // namespace velmora
