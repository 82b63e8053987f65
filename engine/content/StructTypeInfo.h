#pragma once
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/FieldBinding.h"

namespace engine {

/// A plain struct used as a component field (or inside a list), read from a JSON object by field name.
struct StructTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldBinding> fields;

    const FieldBinding* Field(std::string_view fieldName) const {
        for (auto& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
};

}  // namespace engine
