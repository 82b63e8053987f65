/*
 * Builds game objects, places them in a scene or under a parent, and keeps each one's effective
 * active state in step with its own flag and its ancestors. Ownership runs through the component
 * list, whose first entry is the transform; the tree is walked through transforms. Creation,
 * attachment and SetActive funnel into updateActiveInHierarchy, which stops and disables
 * components on the way off, or marks a subtree and hands its objects to the current Engine's
 * awake queue on the way on. Lookups by name or tag walk the loaded scenes and skip inactive
 * branches.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/CallbackProfiler.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {
const std::vector<Transform*>& childrenOf(const GameObject* go) { return go->transform()->children(); }
GameObject* gameObjectOf(const Transform* t) { return t->gameObject(); }
GameObject* parentObjectOf(const GameObject* go) {
    Transform* p = go->transform()->parent();
    return p ? p->gameObject() : nullptr;
}
}  // namespace detail

namespace {
// Both counters only go up, so a reader can compare a remembered value with the current one to
// learn that cached layer or callback data is stale.
unsigned long long g_layerChanges = 0;
unsigned long long g_callbackChanges = 0;
}

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

// The topmost object's flag decides for the whole tree, so attaching or detaching a root needs no
// pass over its descendants.
bool GameObject::isDetached() const {
    const GameObject* go = this;
    while (go->transform_->parent() != nullptr) go = go->transform_->parent()->gameObject();
    return go->detached_;
}

std::shared_ptr<GameObject> GameObject::CreateDetached(const std::string& name) {
    std::shared_ptr<GameObject> go(new GameObject());
    go->name_ = name;
    go->detached_ = true;
    go->activeInHierarchy_ = false;
    auto t = std::make_shared<Transform>();
    // The back pointer is raw because the object owns its transform through components_. The
    // transform goes in first, and replaceTransform relies on it sitting at index 0.
    t->gameObject_ = go.get();
    t->isTransform_ = true;
    go->transform_ = t.get();
    go->components_.push_back(std::move(t));
    return go;
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    auto go = CreateDetached(name);
    go->detached_ = false;
    GameObject* raw = go.get();
    if (parent != nullptr) {
        // Starting inactive lets updateActiveInHierarchy see a change under an active parent;
        // under an inactive or detached one the object simply stays off.
        raw->activeInHierarchy_ = false;
        raw->transform_->SetParent(parent, false);  // takes ownership from `go`
        raw->updateActiveInHierarchy(parent->gameObject()->activeInHierarchy());
    } else {
        Scene* scene = Engine::current().activeScene();
        raw->scene_ = scene;
        raw->activeInHierarchy_ = true;
        scene->addRoot(std::move(go));
    }
    return raw;
}

void GameObject::SetActiveSelfDetached(bool value) { activeSelf_ = value; }

// `self` must own this object, since the root branch moves it into the scene. A null parent, or
// one inside a detached tree, makes the object a root of the active scene.
void GameObject::AttachToScene(std::shared_ptr<GameObject> self, Transform* parent, bool worldPositionStays,
                               bool active) {
    // These flags are set before updateActiveInHierarchy runs: it yields false while the root is
    // detached, and does nothing if the effective state already matches.
    detached_ = false;
    activeSelf_ = active;
    activeInHierarchy_ = false;
    if (parent != nullptr && !parent->gameObject()->isDetached()) {
        transform_->SetParent(parent, worldPositionStays);
        updateActiveInHierarchy(parent->gameObject()->activeInHierarchy());
    } else {
        Scene* scene = Engine::current().activeScene();
        scene_ = scene;
        scene->addRoot(std::move(self));
        updateActiveInHierarchy(true);
    }
}

// Read from the root, as scene_ is set here on roots and not on children.
Scene* GameObject::scene() const {
    const GameObject* go = this;
    while (go->transform_->parent() != nullptr) go = go->transform_->parent()->gameObject();
    return go->scene_;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A game object's layer must be between 0 and 31.");
        return;
    }
    // Setting the same layer again leaves the counter alone, so caches are not invalidated for
    // nothing.
    if (layer_ != layer) ++g_layerChanges;
    layer_ = layer;
}

unsigned long long GameObject::layerChanges() { return g_layerChanges; }

unsigned long long GameObject::callbackChanges() { return g_callbackChanges; }

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // In a detached tree only the flag is stored; it takes effect once the tree is attached.
    if (isDetached()) return;
    Transform* p = transform_->parent();
    // A root counts as having an active parent. Switching on a child of an inactive parent sets
    // activeSelf_ but leaves activeInHierarchy_ false, so no creation steps are queued.
    const bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    // Under a hidden parent it is placed when that parent is switched on.
    if (value && parentActive) transform_->switchedOn();
    updateActiveInHierarchy(parentActive);
}

void GameObject::updateActiveInHierarchy(bool parentActive) {
    bool now = activeSelf_ && parentActive && !isDetached() && !destroyed_;
    // An unchanged state ends the walk here: a child that was already off by its own flag is not
    // disabled a second time when its parent goes off.
    if (now == activeInHierarchy_) return;
    if (!now) {
        // The flag drops before OnDisable runs, so callbacks see the object as inactive. Parents
        // go before children, over a snapshot because callbacks may alter the child list.
        activeInHierarchy_ = false;
        deactivateComponents();
        for (Transform* child : transform_->childrenSnapshot()) {
            if (child->gameObject()->isDestroyed()) continue;
            child->gameObject()->updateActiveInHierarchy(false);
        }
        return;
    }
    // The whole subtree is active before any of its creation steps runs, so a parent's enable step that builds
    // under a child builds under an active object (its clones get their own steps at once).
    std::vector<std::weak_ptr<Object>> activated;
    // Weak references are collected because an earlier object's creation steps may destroy a later
    // one. A child whose own flag is off is skipped along with everything below it.
    auto mark = [&activated](GameObject* go, auto& self) -> void {
        go->activeInHierarchy_ = true;
        activated.push_back(go->weak_from_this());
        for (Transform* child : go->transform_->childrenSnapshot()) {
            GameObject* c = child->gameObject();
            if (c->isDestroyed() || c->activeInHierarchy_ || !c->activeSelf_ || c->isDetached()) continue;
            self(c, self);
        }
    };
    mark(this, mark);
    for (auto& w : activated) {
        auto o = w.lock();
        auto* go = static_cast<GameObject*>(o.get());
        // Creation steps may have switched an object off again.
        if (go != nullptr && go->activeInHierarchy_ && !go->destroyed_) go->activateComponents();
    }
}

void GameObject::activateComponents() { Engine::current().queueAwake(this); }

void GameObject::deactivateComponents() {
    Engine& engine = Engine::current();
    // Copying the shared pointers keeps components alive and the loop valid if OnDisable adds or
    // removes some.
    auto snapshot = components_;
    for (auto& c : snapshot) {
        if (c->isDestroyed()) continue;
        if (c->routineCount_ > 0) engine.stopRoutines(c.get());
        if (c->enabledCalled_) {
            // Cleared before the callback, so a nested deactivation from inside OnDisable does not
            // call it again.
            c->enabledCalled_ = false;
            engine.onComponentDisabled(c.get());
            CallbackProfiler::Scope timed(c.get());
            try {
                c->OnDisable();
            } catch (const std::exception& e) {
                Log::Exception(e, std::string(c->typeName()) + ".OnDisable");
            }
        }
    }
}

Component* GameObject::AddComponentInstance(std::shared_ptr<Component> component, unsigned callbackMask) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    // A mask of ~0u means the component keeps the mask it already has.
    if (callbackMask != ~0u) raw->callbacks_ = callbackMask;
    // The counter moves only when the union gains a bit: with 0b0011 stored, adding 0b0110 gives
    // 0b0111 and counts, while adding 0b0010 does not.
    if ((componentCallbacks_ | raw->callbacks_) != componentCallbacks_) ++g_callbackChanges;
    componentCallbacks_ |= raw->callbacks_;
    components_.push_back(std::move(component));
    if (activeInHierarchy_ && !isDetached()) Engine::current().queueAwake(this);
    return raw;
}

// Swaps in another transform without disturbing the tree: children are pointed at the new one, and
// it takes the old one's slot among its siblings, so their order is kept.
void GameObject::replaceTransform(std::shared_ptr<Transform> t, bool keepLocalValues) {
    Transform* old = transform_;
    t->gameObject_ = this;
    t->isTransform_ = true;
    if (keepLocalValues) {
        t->localPosition_ = old->localPosition_;
        t->localRotation_ = old->localRotation_;
        t->localScale_ = old->localScale_;
    }
    t->parent_ = old->parent_;
    t->children_ = old->children_;
    for (Transform* c : t->children_) c->parent_ = t.get();
    if (old->parent_ != nullptr) {
        auto& siblings = old->parent_->children_;
        std::replace(siblings.begin(), siblings.end(), old, t.get());
    }
    t->markDirty();
    transform_ = t.get();
    // Holds the old transform past the overwrite of slot 0, so it can still be marked destroyed
    // for others that share it.
    auto keepOld = components_[0];
    components_[0] = std::move(t);
    keepOld->destroyed_ = true;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->isDestroyed() && typeName == c->typeName()) return c.get();
    return nullptr;
}

namespace {
// Depth first, parent before children; an inactive or pending-destroy object hides its whole
// subtree.
GameObject* findByName(GameObject* go, std::string_view name) {
    if (!go->activeInHierarchy() || go->isPendingDestroy()) return nullptr;
    if (go->name() == name) return go;
    for (Transform* child : go->transform()->children())
        if (auto* f = findByName(child->gameObject(), name)) return f;
    return nullptr;
}
template <class F>
void forEachActive(GameObject* go, F&& f) {
    if (!go->activeInHierarchy() || go->isPendingDestroy()) return;
    f(go);
    for (Transform* child : go->transform()->childrenSnapshot()) forEachActive(child->gameObject(), f);
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    auto scenes = Engine::current().loadedScenes();
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        // "A/B/C" splits into root name "A" and the remaining path "B/C". If one root named "A"
        // lacks that path, the search goes on to the next root of that name.
        std::string_view rootName = nameOrPath.substr(0, slash);
        std::string_view rest = nameOrPath.substr(slash + 1);
        for (Scene* s : scenes)
            for (GameObject* r : s->GetRootGameObjects()) {
                if (r->name() != rootName || !r->activeInHierarchy()) continue;
                Transform* t = r->transform()->Find(rest);
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        return nullptr;
    }
    for (Scene* s : scenes)
        for (GameObject* r : s->GetRootGameObjects())
            if (auto* f = findByName(r, nameOrPath)) return f;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    // Walks all loaded scenes even though one result is used, so it costs as much as the full
    // search.
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : Engine::current().loadedScenes())
        for (GameObject* r : s->GetRootGameObjects())
            forEachActive(r, [&](GameObject* go) {
                if (go->tag_ == tag) out.push_back(go);
            });
    return out;
}

void GameObject::SendMessage(const std::string& methodName) {
    // Handlers may add or destroy components: additions made during the call do not get the
    // message, and those destroyed before their turn are skipped.
    auto snapshot = components_;
    for (auto& c : snapshot)
        if (!c->isDestroyed() && c->HasMethod(methodName)) c->CallMethod(methodName);
}

void GameObject::destroyNow() { Engine::current().destroyObjectNow(this); }

}  // namespace engine
