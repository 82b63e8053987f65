#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

/// A named node of a scene: active flag, tag, layer, a transform, and components in order of adding.
class GameObject final : public Object {
public:
    /// Creates an object in the active scene (or under `parent`). Components added later run their creation
    /// steps at once unless a creation batch is open (scene and template loading).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    /// Creates an object that belongs to no scene: a template (prefab) held by content. Its components never
    /// run lifecycle steps; it is only ever cloned.
    static std::shared_ptr<GameObject> CreateDetached(const std::string& name);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& tag) { tag_ = tag; }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Increases whenever any object's layer changes.
    static unsigned long long layerChanges();

    Transform* transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs pending creation steps synchronously, then enable steps.
    void SetActive(bool value);

    /// Adds a component; a Transform-derived type replaces the transform. Creation and enable steps run
    /// before this returns when the object is active (or when it is activated later).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    /// Adds an already made component (content and clones use this).
    Component* AddComponentInstance(std::shared_ptr<Component> component, unsigned callbackMask);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    /// Components in order of adding (the transform first).
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    /// Every callback kind (detail::CallbackBits) that a component ever added here implements; never cleared, so
    /// a zero bit means no component here can want that call.
    unsigned componentCallbacks() const { return componentCallbacks_; }
    /// Increases whenever any object's componentCallbacks() gains a step or handler.
    static unsigned long long callbackChanges();
    Component* GetComponentByTypeName(std::string_view typeName) const;

    /// Finds an active object by name in the loaded scenes, or by slash path from a root ("A/B/C").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    /// Calls every registered method of that name on this object's components.
    void SendMessage(const std::string& methodName);

    bool dontDestroyOnLoad() const { return dontDestroy_; }
    /// A template held outside every scene.
    bool isDetached() const;
    /// Sets the own active flag of a detached template object without running any step.
    void SetActiveSelfDetached(bool value);
    /// Places a detached object (just built by content or cloned) under `parent` or as a root of the active
    /// scene; its creation steps run when the current creation batch closes.
    void AttachToScene(std::shared_ptr<GameObject> self, Transform* parent, bool worldPositionStays, bool active);

private:
    friend class Object;
    friend class Component;
    friend class Transform;
    friend class Engine;
    friend class Scene;
    GameObject();
    void destroyNow() override;
    void updateActiveInHierarchy(bool parentActive);
    void activateComponents();
    void deactivateComponents();
    void replaceTransform(std::shared_ptr<Transform> t, bool keepLocalValues = true);
    void setScene(Scene* s) { scene_ = s; }
    std::vector<std::shared_ptr<GameObject>> ownedChildren_;
    template <class T> static void collectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out, bool firstOnly);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    unsigned componentCallbacks_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dontDestroy_ = false;
    bool detached_ = false;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::vector<std::shared_ptr<Component>> components_;
};

namespace detail {
const std::vector<Transform*>& childrenOf(const GameObject* go);
GameObject* gameObjectOf(const Transform* t);
GameObject* parentObjectOf(const GameObject* go);
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        replaceTransform(std::move(c));
    } else {
        AddComponentInstance(std::move(c), detail::callbackMask<T>());
    }
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (c->isDestroyed() || c->isPendingDestroy()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (c->isDestroyed() || c->isPendingDestroy()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void GameObject::collectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
    if (go->isPendingDestroy()) return;
    if (!includeInactive && !go->activeInHierarchy_) return;
    for (auto& c : go->components_) {
        if (c->isDestroyed() || c->isPendingDestroy()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    const auto& kids = detail::childrenOf(go);
    for (size_t i = 0; i < kids.size(); ++i) {
        collectInChildren<T>(detail::gameObjectOf(kids[i]), includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren<T>(this, includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren<T>(this, includeInactive, out, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go != nullptr;) {
        if (includeInactive || go->activeInHierarchy_) {
            if (auto* t = go->GetComponent<T>()) return t;
        }
        go = detail::parentObjectOf(go);
    }
    return nullptr;
}

}  // namespace engine

namespace engine {
inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
template <class T> T* Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : nullptr; }
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}
}  // namespace engine

#include "engine/core/Transform.h"
