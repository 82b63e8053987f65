#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace cobrill {

/// A repository authored with a pool: the template and how many spares to make of it.
struct ObjectPoolEntry {
    std::shared_ptr<engine::GameObject> prefab;
    int count = 0;
    std::string name() const { return prefab ? prefab->name() : std::string(); }
};

}  // namespace cobrill
