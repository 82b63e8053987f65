#pragma once
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentTypeInfo.h"
#include "engine/content/StructTypeInfo.h"

namespace engine {

class Component;
class GameObject;

/// Component types by name, for scene and template files and for adding components by a name from a table.
/// Types are described beside their classes with ENGINE_REGISTER_COMPONENT (ComponentRegistration.h).
class ComponentRegistry {
public:
    /// Adds a component by registered type name; its creation steps run as with AddComponent.
    /// Logs an error and returns null for an unknown or abstract type.
    static Component* Add(GameObject* gameObject, std::string_view typeName);

    static const ComponentTypeInfo* Find(std::string_view typeName);
    static const ComponentTypeInfo* Find(std::type_index type);
    /// The registered type of a component instance (its exact class), or null.
    static const ComponentTypeInfo* TypeOf(const Component& component);
    static const StructTypeInfo* FindStruct(std::type_index type);
    static std::vector<std::string> TypeNames();
    /// Every registered component type for tools that write content (`velmora --write-registry`):
    /// {"components": {name: {"abstract", "bases", "fields", "children": [{"path", "field", "component",
    ///  "optional"}], "requiredFields", "requiredComponents", "sceneObjects", "sceneComponents"}},
    ///  "structs": {name: {"fields"}}}. "bases" are the other registered types an instance counts as.
    static nlohmann::ordered_json Describe();

    /// Used by ComponentRegistration: creates or resets the entry of a type and returns it for filling in.
    static ComponentTypeInfo& Define(const std::string& name, std::type_index type);
    static StructTypeInfo& DefineStruct(const std::string& name, std::type_index type);
};

}  // namespace engine
