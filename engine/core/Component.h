#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

namespace detail {
enum CallbackBits : unsigned {
    kUpdate = 1u << 0,
    kFixedUpdate = 1u << 1,
    kLateUpdate = 1u << 2,
    kCollisionEnter = 1u << 3,
    kCollisionStay = 1u << 4,
    kCollisionExit = 1u << 5,
    kTriggerEnter = 1u << 6,
    kTriggerStay = 1u << 7,
    kTriggerExit = 1u << 8,
    kBecameVisible = 1u << 9,
    kBecameInvisible = 1u << 10,
};
}  // namespace detail

/// Declares the boilerplate every concrete component needs: its type name and how it is cloned.
#define ENGINE_COMPONENT(T)                                                                 \
public:                                                                                     \
    std::shared_ptr<::engine::Component> CloneComponent() const override {                  \
        return std::make_shared<T>(*this);                                                  \
    }                                                                                       \
    const char* typeName() const override { return #T; }                                    \
    static constexpr const char* kTypeName = #T;                                            \
                                                                                            \
private:

/// Base of all behaviour attached to a GameObject. Lifecycle steps are virtual; a component gets frame and
/// physics-step calls only while it is enabled and its object is active in the hierarchy.
class Component : public Object {
public:
    Component();
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    void SetName(const std::string& name);
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Type name for logs and content (set by ENGINE_COMPONENT).
    virtual const char* typeName() const { return "Component"; }
    /// A copy of this component for Instantiate; classes declared with ENGINE_COMPONENT provide it.
    virtual std::shared_ptr<Component> CloneComponent() const { return nullptr; }

    // Lookups forwarded to the owning object.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Delayed calls by method name, in scaled time. Methods are registered under their names first.
    void Invoke(const std::string& methodName, float delay);
    void InvokeRepeating(const std::string& methodName, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& methodName);
    bool IsInvoking(const std::string& methodName) const;
    bool IsInvoking() const;
    /// Calls a registered method now; false when no method has that name.
    bool CallMethod(const std::string& methodName);
    bool HasMethod(const std::string& methodName) const;

    // Routines: run at once until their first wait; end when stopped, when this component is destroyed,
    // or when its object is deactivated.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Lifecycle steps.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    /// Called on the clone right after Instantiate copied this component (before its creation step).
    virtual void OnCloned() {}

    /// The detail::CallbackBits of the steps and handlers this component's class overrides.
    unsigned implementedCallbacks() const { return callbacks_; }

    bool hasAwoken() const { return awoken_; }
    bool hasStarted() const { return started_; }

protected:
    /// Registers a method that Invoke, InvokeRepeating and scene-bound handlers can call by name.
    template <class T>
    void RegisterMethod(const std::string& name, void (T::*method)()) {
        methods_.push_back({name, [method](Component* self) { (static_cast<T*>(self)->*method)(); }});
    }
    /// Registers a method taking one text argument (scene-bound button handlers: "itemClick('Career')").
    template <class T>
    void RegisterMethod(const std::string& name, void (T::*method)(const std::string&)) {
        methods1_.push_back({name, [method](Component* self, const std::string& arg) { (static_cast<T*>(self)->*method)(arg); }});
    }

public:
    /// Calls a registered one-argument method (or a no-argument one, ignoring the argument).
    bool CallMethod(const std::string& methodName, const std::string& argument);

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;
    void destroyNow() override;

    struct Method {
        std::string name;
        std::function<void(Component*)> call;
    };
    struct Method1 {
        std::string name;
        std::function<void(Component*, const std::string&)> call;
    };

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool isTransform_ = false;
    unsigned callbacks_ = 0;
    int invokeCount_ = 0;
    int routineCount_ = 0;
    int updateSlot_[3] = {-1, -1, -1};
    std::vector<Method> methods_;
    std::vector<Method1> methods1_;
};

namespace detail {
template <class T>
constexpr unsigned callbackMask() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kLateUpdate;
    using OnCollision = void (Component::*)(const Collision&);
    using OnTrigger = void (Component::*)(Collider*);
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>) m |= kCollisionEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), OnCollision>) m |= kCollisionStay;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>) m |= kCollisionExit;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>) m |= kTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>) m |= kTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>) m |= kTriggerExit;
    if constexpr (!std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()>) m |= kBecameVisible;
    if constexpr (!std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>) m |= kBecameInvisible;
    return m;
}
}  // namespace detail

}  // namespace engine

#include "engine/core/GameObject.h"
