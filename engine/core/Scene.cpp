/*
 * Keeps a scene's root objects in order and hands their ownership in and out.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        if (!r->isPendingDestroy() && !r->isDestroyed()) out.push_back(r.get());
    return out;
}

void Scene::addRoot(std::shared_ptr<GameObject> go, int index) {
    // An index of -1, or one at or past the end, appends.
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(std::move(go));
    } else {
        roots_.insert(roots_.begin() + index, std::move(go));
    }
}

std::shared_ptr<GameObject> Scene::removeRoot(GameObject* go) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == go; });
    if (it == roots_.end()) return nullptr;
    // Moved out before the erase so the object survives leaving the list; dropping the result may
    // destroy it.
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

}  // namespace engine
