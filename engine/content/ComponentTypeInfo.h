#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/FieldBinding.h"

namespace engine {

class Component;
class GameObject;

/// A child object a component's code looks up by its slash path below the component's object, or below the
/// object one of its reference fields names.
struct ChildRequirement {
    std::string path;
    /// The reference field whose object the path starts from ("" for the component's own object).
    std::string field;
    /// A component type the child must carry ("" for none).
    std::string component;
    /// The code copes without it, so content may leave it out.
    bool optional = false;
    /// The game's rules say what happens without it, so a run does not report the miss; shipped content must
    /// still provide it, so the content check does.
    bool quiet = false;
};

/// What the registry knows of one component type: how to add it, how its fields read from content, and
/// what it needs of the content around it.
struct ComponentTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    /// Adds a new instance to an object (null for abstract types, whose fields derived types inherit).
    std::function<Component*(GameObject&)> add;
    /// Whether a component is of this type or derives from it.
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldBinding> fields;
    /// Registered base types whose fields and declarations it took over, nearest first.
    std::vector<std::string> bases;
    std::vector<ChildRequirement> children;
    /// Reference fields that content must set.
    std::vector<std::string> requiredFields;
    /// Component types the same object must carry.
    std::vector<std::string> requiredComponents;
    /// Objects the code finds by name anywhere in the scene (`path` is the name).
    std::vector<ChildRequirement> sceneObjects;
    /// Component types of which the scene must hold exactly one (its fade overlay).
    std::vector<std::string> sceneComponents;
    /// Further checks of an authored instance's values for `--check-content`; each problem is one message.
    std::vector<std::function<void(const Component&, std::vector<std::string>& problems)>> checks;

    const FieldBinding* Field(std::string_view fieldName) const {
        for (auto& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
    const ChildRequirement* SceneObject(std::string_view objectName) const {
        for (auto& o : sceneObjects)
            if (o.path == objectName) return &o;
        return nullptr;
    }
    const ChildRequirement* Child(std::string_view path, std::string_view field = {}) const {
        for (auto& c : children)
            if (c.path == path && c.field == field) return &c;
        return nullptr;
    }
};

}  // namespace engine
