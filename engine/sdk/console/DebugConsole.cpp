/*
 * Keeps the actions, boolean variables and change handlers in one function-local static and ties
 * them together by name, not by pointer. A handler may thus be added before its variable is
 * defined, while SetValue on an undefined name does nothing. Run and SetValue call registered code
 * through copies, and a std::exception thrown there is logged instead of reaching the caller.
 */
#include "engine/sdk/console/DebugConsole.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine::sdk {
namespace {

struct Variable {
    std::string name;
    bool value = false;
};
struct Handler {
    std::string name;
    const void* owner = nullptr;
    DebugConsole::Changed changed;
};
struct State {
    bool dev = false;
    std::vector<DebugConsole::ActionEntry> actions;
    std::vector<Variable> variables;
    std::vector<Handler> handlers;
};

State& state() {
    static State s;
    return s;
}

// The result points into the variables vector, so it holds only until the next DefineVariable or
// Reset.
Variable* find(const std::string& name) {
    for (auto& v : state().variables)
        if (v.name == name) return &v;
    return nullptr;
}

}  // namespace

bool DebugConsole::devMode() { return state().dev; }
void DebugConsole::SetDevMode(bool on) { state().dev = on; }

void DebugConsole::RegisterAction(const std::string& name, const void* owner, Action action) {
    state().actions.push_back({name, owner, std::move(action)});
}

void DebugConsole::UnregisterActions(const void* owner) {
    std::erase_if(state().actions, [owner](const ActionEntry& a) { return a.owner == owner; });
}

void DebugConsole::DefineVariable(const std::string& name, bool defaultValue) {
    if (!find(name)) state().variables.push_back({name, defaultValue});
}

void DebugConsole::AddChangeHandler(const std::string& name, const void* owner, Changed handler) {
    state().handlers.push_back({name, owner, std::move(handler)});
}

void DebugConsole::RemoveHandlers(const void* owner) {
    std::erase_if(state().handlers, [owner](const Handler& h) { return h.owner == owner; });
}

bool DebugConsole::value(const std::string& name) {
    const auto* v = find(name);
    return v != nullptr && v->value;
}

bool DebugConsole::Run(const std::string& name) {
    Action action;
    for (const auto& a : state().actions)
        if (a.name == name) {
            // Copied out of the list, so an action that registers or unregisters actions, even
            // itself, does not destroy the function that is running.
            action = a.action;
            break;
        }
    // Also false when the first entry of that name holds an empty function; later entries are not
    // tried.
    if (!action) return false;
    try {
        action();
    } catch (const std::exception& e) {
        Log::Exception(e, "console action '" + name + "'");
    }
    // True means the action was found and called, even if it threw.
    return true;
}

void DebugConsole::SetValue(const std::string& name, bool value) {
    auto* v = find(name);
    if (v == nullptr || v->value == value) return;
    // Stored before the handlers run: one that reads value() sees the new state, and one that sets
    // the same value again returns at the check above instead of recursing.
    v->value = value;
    // A handler may remove handlers, so walk a copy.
    const auto handlers = state().handlers;
    for (const auto& h : handlers) {
        if (h.name != name || !h.changed) continue;
        try {
            h.changed(value);
        } catch (const std::exception& e) {
            Log::Exception(e, "console variable '" + name + "'");
        }
    }
}

std::vector<std::string> DebugConsole::actionNames() {
    std::vector<std::string> names;
    for (const auto& a : state().actions) names.push_back(a.name);
    return names;
}

std::vector<std::string> DebugConsole::variableNames() {
    std::vector<std::string> names;
    for (const auto& v : state().variables) names.push_back(v.name);
    return names;
}

void DebugConsole::Reset() { state() = State{}; }

}  // namespace engine::sdk
