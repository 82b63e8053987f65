#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace velmora {

/// The first active component of type T in the loaded scenes, searched root by root, depth first.
class SceneSearch {
public:
    template <class T>
    static T* FindFirst() {
        for (engine::Scene* scene : engine::SceneManager::loadedScenes()) {
            for (engine::GameObject* root : scene->GetRootGameObjects()) {
                if (T* found = root->GetComponentInChildren<T>()) return found;
            }
        }
        return nullptr;
    }
};

}  // namespace velmora
