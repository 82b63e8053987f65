#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

/// Finds the objects a component's registration declares it needs (ComponentRegistration.h): children by slash
/// path below the component's object, and objects by name in the loaded scenes. A missing one that is not
/// declared optional logs one error naming the component, its object's path and what is missing, so a scene
/// that lacks what the code expects says so instead of skipping silently. A lookup of a path the registration
/// does not declare logs an error too, which keeps the declarations what the code really uses. Components of
/// unregistered types (fixtures built in code) look up without any of this.
class ChildLookup {
public:
    /// The child at `path`, or null.
    static Transform* Find(const Component& owner, std::string_view path);

    /// The T on the child at `path`, or null; a child without one counts as missing.
    template <class T>
    static T* Get(const Component& owner, std::string_view path) {
        Transform* t = Find(owner, path);
        if (t == nullptr) return nullptr;
        T* found = t->gameObject()->template GetComponent<T>();
        if (found == nullptr) ReportMissingComponent(owner, path, nameOf<T>());
        return found;
    }

    /// The child at `path` below `root`, the object that the owner's reference field `field` names (null when
    /// the field is not set, which is not logged: the content check reports required fields left unset).
    static Transform* FindIn(const Component& owner, std::string_view field, const GameObject* root,
                             std::string_view path);
    template <class T>
    static T* GetIn(const Component& owner, std::string_view field, const GameObject* root, std::string_view path) {
        Transform* t = FindIn(owner, field, root, path);
        if (t == nullptr) return nullptr;
        T* found = t->gameObject()->template GetComponent<T>();
        if (found == nullptr) ReportMissingComponent(owner, std::string(field) + ":" + std::string(path), nameOf<T>());
        return found;
    }

    /// The active object of that name in the loaded scenes (declared with sceneObject()), or null.
    static GameObject* SceneObject(const Component& owner, std::string_view name);

    /// "Root/Child/Grandchild", for messages.
    static std::string PathOf(const GameObject& object);

    static void ReportMissingComponent(const Component& owner, std::string_view path, std::string_view component);

private:
    template <class T>
    static const char* nameOf() {
        if constexpr (requires { T::kTypeName; }) return T::kTypeName;
        else return "matching component";
    }
};

}  // namespace engine
