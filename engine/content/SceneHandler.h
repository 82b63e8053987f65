#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

/// A handler bound in a scene file (a button's click): a method by name on a target, with one text argument.
/// In content: {"target": "Canvas/Menu", "component": "MainMenu", "call": "itemClick('Career')"}.
class SceneHandler {
public:
    Ref<GameObject> target;
    /// Set when the file names the component; otherwise the first component of the target with the method.
    Ref<Component> component;
    /// The component type the file names (empty when none).
    std::string componentType;
    std::string method;
    std::string argument;

    /// Calls the method; false when the target is gone or has no such method. A throwing handler is logged
    /// and contained.
    bool Invoke() const;

    /// Splits "itemClick('Career')", "itemClick(\"Career\")", "itemClick()" or "itemClick".
    /// False when the text is not of that form.
    static bool ParseCall(std::string_view text, std::string& method, std::string& argument);
};

}  // namespace engine
