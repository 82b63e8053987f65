#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

/// Base of every engine object (game objects and components): a name, an id, and destruction.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }

    /// True once Destroy has been asked for (the object stays usable until the end of the frame).
    bool isPendingDestroy() const { return pendingDestroy_; }
    /// True once the object has been torn down (only visible through raw pointers kept past their time).
    bool isDestroyed() const { return destroyed_; }

    /// Destroys at the end of the frame (or after `delay` seconds of scaled time).
    static void Destroy(Object* object, float delay = 0.0f);
    /// Destroys now. Safe during dispatches and iterations, which work on snapshots.
    static void DestroyImmediate(Object* object);
    /// Keeps a root object (and its children) alive across single-mode scene loads.
    static void DontDestroyOnLoad(Object* object);

    /// Clones an object tree into the active scene (or under `parent`); the clone is named original + "(Clone)".
    /// Creation and enable steps of the clone run before this returns.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays);
    /// Clones at a world position and rotation.
    static GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);

protected:
    friend class Engine;
    virtual void destroyNow() = 0;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;

private:
    static std::shared_ptr<GameObject> cloneTree(const GameObject* src, detail::CloneContext& ctx, bool isRoot);
    int instanceId_;
};

template <class T>
T* Ref<T>::get() const {
    if (ptr_ == nullptr || weak_.expired()) return nullptr;
    return static_cast<const Object*>(ptr_)->isDestroyed() ? nullptr : ptr_;
}

template <class T>
void Ref<T>::reset(T* p) {
    if (p == nullptr || static_cast<const Object*>(p)->isDestroyed()) {
        weak_.reset();
        ptr_ = nullptr;
        return;
    }
    weak_ = static_cast<Object*>(p)->weak_from_this();
    ptr_ = weak_.expired() ? nullptr : p;
    if (ptr_ == nullptr) weak_.reset();
}

template <class T>
void Ref<T>::remapThunk(void* self, detail::CloneContext* ctx) {
    auto* ref = static_cast<Ref<T>*>(self);
    T* target = ref->get();
    if (target == nullptr) return;
    Object* mapped = detail::remapClonedTarget(ctx, static_cast<Object*>(target));
    if (mapped != nullptr && mapped != static_cast<Object*>(target)) {
        ref->ptr_ = nullptr;
        ref->weak_.reset();
        ref->reset(dynamic_cast<T*>(mapped));
    }
}

}  // namespace engine
