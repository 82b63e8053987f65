/*
 * Keeps one handle to the scene's T in run-wide state and repeats the scene search only when that
 * handle no longer resolves to a live object.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "framework/services/SceneSearch.h"
#include "framework/services/TypeName.h"

/// A component base that finds its instance in the loaded scenes and never creates one.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (T* live = instance.get()) return live;
        // A failed search leaves the handle null, so the next call searches and logs again;
        // callers have to cope with a null result.
        instance = velmora::SceneSearch::FindFirst<T>();
        if (!instance) {
            engine::Log::Error("An instance of " + std::string(velmora::TypeName<T>::full()) +
                               " is needed in the scene, but there is none.");
        }
        return instance.get();
    }

protected:
    struct RunValues {
        engine::Ref<T> instance;
    };
    static inline engine::Ref<T>& instance = engine::RunState::Part<RunValues>().instance;
};
