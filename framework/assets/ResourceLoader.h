#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "framework/services/TypeName.h"

namespace velmora {

/// Built-in resources by path, each looked up once until Clear(): hits and misses are both remembered, so a
/// missing path is warned about once. The key is the path alone. The cache is the run's (engine::RunState): it
/// ends with the engine whose objects it holds.
class ResourceLoader {
public:
    /// T is an engine asset class, or GameObject for a template's root. Null when the resource does not
    /// exist; throws std::runtime_error when the path was cached as another type.
    template <class T>
    static std::shared_ptr<T> LoadRes(const std::string& title) {
        auto it = _loaded.find(title);
        if (it == _loaded.end()) {
            Entry entry;
            if constexpr (std::is_same_v<T, engine::GameObject>) {
                entry.object = engine::Resources::Load<engine::GameObject>(title);
            } else {
                entry.asset = engine::Resources::Load<T>(title);
            }
            if (!entry.object && !entry.asset) engine::Log::Warning("'" + title + "' does not exist.");
            it = _loaded.emplace(title, std::move(entry)).first;
        }
        const Entry& entry = it->second;
        if (!entry.object && !entry.asset) return nullptr;
        std::shared_ptr<T> result;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            result = entry.object;
        } else {
            result = std::dynamic_pointer_cast<T>(entry.asset);
        }
        if (!result) {
            throw std::runtime_error("Resource '" + title + "' cannot be cast to " +
                                     std::string(TypeName<T>::full()) + ".");
        }
        return result;
    }

    static void Clear();

private:
    struct Entry {
        std::shared_ptr<engine::Asset> asset;
        std::shared_ptr<engine::GameObject> object;
    };
    struct RunValues {
        std::map<std::string, Entry> loaded;
    };
    static inline std::map<std::string, Entry>& _loaded = engine::RunState::Part<RunValues>().loaded;
};

}  // namespace velmora
