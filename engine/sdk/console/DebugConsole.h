#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine::sdk {

/// The in-game debug console: named actions a tester runs and named boolean variables a tester switches.
/// Owners are keys only (never dereferenced), so a component removes what it added by passing itself.
/// Open only with --dev; the registry itself always works, so code can register unconditionally. Main thread.
class DebugConsole {
public:
    using Action = std::function<void()>;
    using Changed = std::function<void(bool value)>;

    struct ActionEntry {
        std::string name;
        const void* owner = nullptr;
        Action action;
    };

    /// Whether the game runs with --dev: the console opens and developer tools act.
    static bool devMode();
    static void SetDevMode(bool on);

    static void RegisterAction(const std::string& name, const void* owner, Action action);
    static void UnregisterActions(const void* owner);
    /// A second definition of a name keeps the first one's value.
    static void DefineVariable(const std::string& name, bool defaultValue);
    static void AddChangeHandler(const std::string& name, const void* owner, Changed handler);
    static void RemoveHandlers(const void* owner);
    /// false for a name never defined.
    static bool value(const std::string& name);

    // What the console's window and the tests do.
    /// Runs the first action of that name; false when there is none.
    static bool Run(const std::string& name);
    /// Sets the variable and tells its handlers when the value changed.
    static void SetValue(const std::string& name, bool value);
    static std::vector<std::string> actionNames();
    static std::vector<std::string> variableNames();

    /// Tests only: no actions, variables or handlers, dev mode off.
    static void Reset();
};

}  // namespace engine::sdk
