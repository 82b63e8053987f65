#pragma once
#include <mutex>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "framework/services/SceneSearch.h"
#include "framework/services/TypeName.h"

namespace cobrill {

/// A holder that finds or makes one component of type T. The handle is weak and read under the lock, so a
/// destroyed instance is found or made again rather than returned.
template <class T>
class Singleton {
public:
    static T* instance() {
        if constexpr (!std::is_base_of_v<engine::Component, T>) {
            return nullptr;
        } else {
            std::lock_guard<std::mutex> guard(_lock);
            if (!_instance) {
                T* found = velmora::SceneSearch::FindFirst<T>();
                if (found == nullptr && engine::Engine::hasCurrent()) {
                    auto* go = engine::GameObject::Create("Singleton/Level: " +
                                                          std::string(velmora::TypeName<T>::simple()));
                    found = go->template AddComponent<T>();
                }
                _instance = found;
            }
            return _instance.get();
        }
    }
    static void reset() {
        std::lock_guard<std::mutex> guard(_lock);
        _instance = nullptr;
    }

private:
    struct RunValues {
        engine::Ref<T> instance;
    };
    static inline engine::Ref<T>& _instance = engine::RunState::Part<RunValues>().instance;
    static inline std::mutex _lock;
};

}  // namespace cobrill
