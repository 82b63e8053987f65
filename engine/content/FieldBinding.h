#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class FieldReader;

/// How one named field of a component or struct is read from content. `object` is the Component* of a
/// component field, or the struct's own address for a struct field.
struct FieldBinding {
    std::string name;
    std::function<void(void* object, const nlohmann::ordered_json& value, FieldReader& reader)> read;
};

}  // namespace engine
