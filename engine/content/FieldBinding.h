#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class FieldReader;
class GameObject;

/// How one named field of a component or struct is read from content. `object` is the Component* of a
/// component field, or the struct's own address for a struct field.
struct FieldBinding {
    std::string name;
    std::function<void(void* object, const nlohmann::ordered_json& value, FieldReader& reader)> read;
    /// For a field holding a reference to an object or a component: the object it references now, or null.
    std::function<GameObject*(const void* object)> referenced;
};

}  // namespace engine
