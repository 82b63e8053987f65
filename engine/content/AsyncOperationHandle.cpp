/*
 * Holds the outcome of one asynchronous request and tells its listeners. Succeed() or Fail()
 * stores the result, sets the status and then runs finish(), which calls the waiting listeners;
 * later attempts to end the request are ignored. Listeners added after that go through
 * MainThreadQueue instead. The handle must be owned by a shared_ptr, because it takes
 * shared_from_this() to stay alive during callbacks.
 */
#include "engine/content/AsyncOperationHandle.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"

namespace engine {

const char* AsyncOperationHandle::statusName() const {
    switch (status_) {
        case Status::Succeeded: return "Succeeded";
        case Status::Failed: return "Failed";
        default: return "None";
    }
}

Scene* AsyncOperationHandle::scene() const {
    if (scene_ == nullptr) return nullptr;
    // The stored pointer may be stale, so it is only compared with loaded scenes and not followed.
    // The name guards against a new scene that was given the same address.
    for (Scene* s : Engine::current().loadedScenes())
        if (s == scene_ && s->name() == sceneName_) return s;
    return nullptr;
}

void AsyncOperationHandle::Completed(Callback callback, Object* requester) {
    if (!callback) return;
    Listener l{std::move(callback), Ref<Object>(requester), requester != nullptr};
    if (!isDone()) {
        listeners_.push_back(std::move(l));
        return;
    }
    // Never inside the caller's own call, even when the result is already there.
    auto self = shared_from_this();
    MainThreadQueue::Post([self, l] { call(self, l); });
}

void AsyncOperationHandle::Succeed(std::shared_ptr<Asset> asset, GameObject* instance, Scene* scene) {
    if (isDone()) return;
    asset_ = std::move(asset);
    instance_ = instance;
    scene_ = scene;
    if (scene) sceneName_ = scene->name();
    status_ = Status::Succeeded;
    finish();
}

void AsyncOperationHandle::Fail(const std::string& error) {
    if (isDone()) return;
    error_ = error;
    status_ = Status::Failed;
    finish();
}

void AsyncOperationHandle::finish() {
    progress_ = 1.0f;
    auto self = shared_from_this();
    // The list is moved out first so that callbacks can't disturb the loop. The status is already
    // final, so a Completed() call from inside one is queued and doesn't touch listeners_.
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto& l : listeners) call(self, l);
}

bool AsyncOperationHandle::gone(const Ref<Object>& requester) {
    // Destroyed, or asked to be destroyed this frame (itself or its object).
    Object* r = requester.get();
    if (r == nullptr || r->isPendingDestroy()) return true;
    auto* c = dynamic_cast<Component*>(r);
    // A component may not be marked itself while its object is, and it will go with that object.
    return c != nullptr && (c->gameObject() == nullptr || c->gameObject()->isPendingDestroy());
}

void AsyncOperationHandle::SetRequester(Object* requester) {
    requester_ = requester;
    hasRequester_ = requester != nullptr;
}

// Without the flag, a request made with no requester would look like one whose requester has died.
bool AsyncOperationHandle::requesterGone() const { return hasRequester_ && gone(requester_); }

void AsyncOperationHandle::call(const std::shared_ptr<AsyncOperationHandle>& self, const Listener& l) {
    // The listener is dropped silently, since its callback may use the object that is gone.
    if (l.hasRequester && gone(l.requester)) return;
    // Exceptions stop here so that one failing callback doesn't keep the remaining listeners from
    // being called.
    try {
        l.callback(*self);
    } catch (const std::exception& e) {
        Log::Exception(e, "completion of '" + self->key_ + "'");
    } catch (...) {
        Log::Exception("completion of '" + self->key_ + "': unknown exception");
    }
}

}  // namespace engine
