#pragma once
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "framework/services/TypeName.h"

namespace velmora {

/// Base of self-creating components that survive scene loads: one live instance per run.
/// Subclasses that override Awake or OnDestroy call these first.
template <class T>
class Singleton : public engine::Component {
public:
    /// The live instance, made on first use on a new object named after T.
    static T* Instance() {
        if (T* live = _instance.get()) return live;
        engine::GameObject::Create(std::string(TypeName<T>::simple()))->template AddComponent<T>();
        return _instance.get();
    }

    void Awake() override {
        T* live = _instance.get();
        if (live != nullptr && live != static_cast<T*>(this)) {
            throw std::runtime_error("Singleton '" + std::string(TypeName<T>::simple()) + "' is already created.");
        }
        _instance = static_cast<T*>(this);
        engine::Object::DontDestroyOnLoad(gameObject());
    }

    void OnDestroy() override {
        if (_instance.get() == static_cast<T*>(this)) _instance = nullptr;
    }

protected:
    struct RunValues {
        engine::Ref<T> instance;
    };
    static inline engine::Ref<T>& _instance = engine::RunState::Part<RunValues>().instance;
};

}  // namespace velmora
