/*
 * Implements what a component does whatever its class: forwarding name and tag to the owning
 * object, switching enabled on and off, and calling registered methods by name. Delayed calls and
 * routines are handed to the current Engine, which keeps the queues, while the component holds
 * flags and counters that the engine updates. Without an owning object the forwarding getters
 * answer with empty values.
 */
#include "engine/core/Component.h"

#include "engine/core/CallbackProfiler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// name() and tag() return references, so the empty answer needs storage that outlives the call.
const std::string kEmpty;
}

Component::Component() = default;

// A copy belongs to no object yet and has run no step; it keeps the fields, the enabled flag and the
// registered methods of the original.
Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      isTransform_(other.isTransform_),
      callbacks_(other.callbacks_),
      methods_(other.methods_),
      methods1_(other.methods1_) {}

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : kEmpty; }
void Component::SetName(const std::string& name) {
    if (gameObject_) gameObject_->SetName(name);
}
const std::string& Component::tag() const { return gameObject_ ? gameObject_->tag() : kEmpty; }
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy() && !isDestroyed();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // The flag is stored even when no step can run yet. Engine::runAwakes reads it later, so a
    // component disabled before its object wakes gets Awake but not OnEnable.
    enabled_ = value;
    if (gameObject_ == nullptr || !awoken_ || isDestroyed() || !gameObject_->activeInHierarchy()) return;
    Engine& engine = Engine::current();
    if (value && !enabledCalled_) {
        // Set before OnEnable runs, so that a SetEnabled(false) made inside it finds the pair open
        // and calls OnDisable.
        enabledCalled_ = true;
        engine.onComponentEnabled(this);
        CallbackProfiler::Scope timed(this);
        try {
            OnEnable();
        } catch (const std::exception& e) {
            Log::Exception(e, std::string(typeName()) + ".OnEnable");
        }
    } else if (!value && enabledCalled_) {
        // Cleared before OnDisable runs, so that a teardown started inside it does not call
        // OnDisable again.
        enabledCalled_ = false;
        engine.onComponentDisabled(this);
        CallbackProfiler::Scope timed(this);
        try {
            OnDisable();
        } catch (const std::exception& e) {
            Log::Exception(e, std::string(typeName()) + ".OnDisable");
        }
    }
}

void Component::Invoke(const std::string& methodName, float delay) {
    if (!HasMethod(methodName)) {
        Log::Error("Trying to invoke method " + std::string(typeName()) + "." + methodName + " which is not registered.");
        return;
    }
    Engine& e = Engine::current();
    // A negative delay counts as 0. The rate of -1 marks a one-shot entry, which runInvokes
    // retires as it fires.
    e.addInvoke(this, methodName, e.clock().time + (delay > 0 ? delay : 0), -1.0f);
}

void Component::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
    if (!HasMethod(methodName)) {
        Log::Error("Trying to invoke method " + std::string(typeName()) + "." + methodName + " which is not registered.");
        return;
    }
    Engine& e = Engine::current();
    // A rate of zero or less is passed as 0, since a negative one would mean one-shot; the call
    // then repeats each frame while scaled time advances.
    e.addInvoke(this, methodName, e.clock().time + (delay > 0 ? delay : 0), repeatRate > 0 ? repeatRate : 0.0f);
}

void Component::CancelInvoke() { Engine::current().cancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& methodName) { Engine::current().cancelInvokes(this, &methodName); }
bool Component::IsInvoking(const std::string& methodName) const {
    return Engine::current().isInvoking(this, &methodName);
}
bool Component::IsInvoking() const { return Engine::current().isInvoking(this, nullptr); }

bool Component::HasMethod(const std::string& methodName) const {
    for (auto& m : methods_)
        if (m.name == methodName) return true;
    for (auto& m : methods1_)
        if (m.name == methodName) return true;
    return false;
}

// Prefers a no-argument method and otherwise passes an empty string to a one-argument one. Within
// a list the first registration of a name wins, and an exception from the method reaches the
// caller.
bool Component::CallMethod(const std::string& methodName) {
    for (auto& m : methods_)
        if (m.name == methodName) {
            m.call(this);
            return true;
        }
    for (auto& m : methods1_)
        if (m.name == methodName) {
            m.call(this, std::string());
            return true;
        }
    return false;
}

// Searches in the opposite order, so a name registered both ways reaches the version that takes
// the text.
bool Component::CallMethod(const std::string& methodName, const std::string& argument) {
    for (auto& m : methods1_)
        if (m.name == methodName) {
            m.call(this, argument);
            return true;
        }
    for (auto& m : methods_)
        if (m.name == methodName) {
            m.call(this);
            return true;
        }
    return false;
}

Coroutine Component::StartCoroutine(Routine routine) {
    // The enabled flag is not tested: a disabled component on an active object may still start a
    // routine.
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || isDestroyed()) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive.");
        return Coroutine();
    }
    return Coroutine(Engine::current().startRoutine(this, std::move(routine)));
}

void Component::StopCoroutine(const Coroutine& routine) {
    // A handle of another component's routine, or an empty one, is ignored.
    if (auto s = routine.state(); s && s->owner == this) Engine::current().stopRoutine(s);
}

void Component::StopAllCoroutines() {
    if (routineCount_ > 0) Engine::current().stopRoutines(this);
}

void Component::destroyNow() { Engine::current().destroyObjectNow(this); }

}  // namespace engine
