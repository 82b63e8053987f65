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

/// What the registry knows of one component type: how to add it and how its fields read from content.
struct ComponentTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    /// Adds a new instance to an object (null for abstract types, whose fields derived types inherit).
    std::function<Component*(GameObject&)> add;
    /// Whether a component is of this type or derives from it.
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldBinding> fields;

    const FieldBinding* Field(std::string_view fieldName) const {
        for (auto& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
};

}  // namespace engine
