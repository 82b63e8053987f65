/*
 * Handles identity, destruction and cloning for engine objects. Destroy queues an object with the
 * Engine, while DestroyImmediate tears it down inside the call. Instantiate copies a tree in
 * detached form, redirects recorded references to the copies, calls OnCloned and only then
 * attaches the result to a scene. A creation batch stays open throughout, so creation steps meet a
 * complete clone.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
int g_nextInstanceId = 0;
}

namespace detail {

// Lives for one Instantiate call: map leads from each original to its copy, and refs lists the
// references to redirect once the whole tree exists.
struct CloneContext {
    std::unordered_map<const Object*, Object*> map;
    struct Recorded {
        void* ref;
        void (*remap)(void*, CloneContext*);
    };
    std::vector<Recorded> refs;
};

thread_local CloneContext* t_cloneContext = nullptr;

CloneContext* activeCloneContext() { return t_cloneContext; }

void recordClonedRef(CloneContext* ctx, void* ref, void (*remap)(void*, CloneContext*)) {
    ctx->refs.push_back({ref, remap});
}

// Blanks the entry instead of erasing it; the remap loop in Instantiate skips null addresses and
// so never writes through this one.
void forgetClonedRef(CloneContext* ctx, void* ref) {
    for (auto& r : ctx->refs)
        if (r.ref == ref) r.ref = nullptr;
}

// Null means the target lies outside the cloned tree, and Ref<T>::remapThunk then leaves the
// reference alone. A reference to a cloned child moves to the copy; one to an unrelated object
// stays.
Object* remapClonedTarget(CloneContext* ctx, Object* original) {
    auto it = ctx->map.find(original);
    return it == ctx->map.end() ? nullptr : it->second;
}

}  // namespace detail

Object::Object() : instanceId_(++g_nextInstanceId) {}
// A copy gets its own id and ownership record, and both destruction flags start false whatever the
// source's state.
Object::Object(const Object&) : std::enable_shared_from_this<Object>(), instanceId_(++g_nextInstanceId) {}
Object::~Object() = default;

void Object::Destroy(Object* object, float delay) {
    if (object == nullptr || object->destroyed_) return;
    if (auto* c = dynamic_cast<Component*>(object); c && dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying the transform component is not allowed; destroy the game object instead.");
        return;
    }
    // With a positive delay the flag stays unset here, so lookups that skip pending objects still
    // find this one while it waits.
    if (delay <= 0.0f) object->pendingDestroy_ = true;
    Engine::current().queueDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || object->destroyed_) return;
    if (auto* c = dynamic_cast<Component*>(object); c && dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying the transform component is not allowed; destroy the game object instead.");
        return;
    }
    // Keeps the object alive until destroyNow() returns, even if its owner lets go of it during
    // the teardown.
    auto keep = object->shared_from_this();
    object->pendingDestroy_ = true;
    object->destroyNow();
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (go == nullptr || go->isDetached()) return;
    if (go->transform()->parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects.");
        return;
    }
    go->dontDestroy_ = true;
    Scene* from = go->scene();
    Scene* to = Engine::current().persistentScene();
    if (from == to || from == nullptr) return;
    // Takes ownership out of the old scene so the object survives the move between the two root
    // lists.
    auto owned = from->removeRoot(go);
    go->scene_ = to;
    to->addRoot(std::move(owned));
}

// Copies depth first. Cloning "Enemy" with a child "Gun" yields "Enemy(Clone)" and "Gun", since
// only the root gets the suffix.
std::shared_ptr<GameObject> Object::cloneTree(const GameObject* src, detail::CloneContext& ctx, bool isRoot) {
    auto go = GameObject::CreateDetached(isRoot ? src->name() + "(Clone)" : src->name());
    ctx.map[src] = go.get();
    go->SetActiveSelfDetached(src->activeSelf());
    go->SetTag(src->tag());
    go->SetLayer(src->layer());
    const auto& comps = src->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        const Component* sc = comps[i].get();
        if (sc->isDestroyed()) continue;
        auto copy = sc->CloneComponent();
        if (copy && sc == src->transform()) {
            // Replaces the default transform made by CreateDetached; false keeps the copied local
            // pose from being overwritten by the default one.
            go->replaceTransform(std::static_pointer_cast<Transform>(copy), false);
            ctx.map[sc] = copy.get();
            continue;
        }
        if (!copy) {
            Log::Error(std::string("Cannot clone component '") + sc->typeName() + "' on '" + src->name() + "'.");
            continue;
        }
        ctx.map[sc] = copy.get();
        go->AddComponentInstance(copy, ~0u);
    }
    for (Transform* child : src->transform()->children()) {
        if (child->gameObject()->isPendingDestroy()) continue;
        auto c = cloneTree(child->gameObject(), ctx, false);
        c->transform()->SetParent(go->transform(), false);
    }
    return go;
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    if (original == nullptr) {
        Log::Error("The object to instantiate is null.");
        return nullptr;
    }
    // Place the clone before its creation steps run, so they see the final pose.
    Engine& engine = Engine::current();
    // The inner Instantiate opens and closes a batch within this one, so creation steps wait until
    // the pose is set.
    engine.BeginCreationBatch();
    GameObject* go = nullptr;
    try {
        go = Instantiate(original, parent, false);
        if (go) go->transform()->SetPositionAndRotation(position, rotation);
    } catch (...) {
        engine.EndCreationBatch();
        throw;
    }
    engine.EndCreationBatch();
    return go;
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    return Instantiate(original, parent, false);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (original == nullptr) {
        Log::Error("The object to instantiate is null.");
        return nullptr;
    }
    Engine& engine = Engine::current();
    engine.BeginCreationBatch();
    detail::CloneContext ctx;
    std::shared_ptr<GameObject> clone;
    {
        // Saved and restored, also on an exception, so a nested clone on this thread does not lose
        // the outer context.
        auto* previous = detail::t_cloneContext;
        detail::t_cloneContext = &ctx;
        try {
            clone = cloneTree(original, ctx, true);
        } catch (...) {
            detail::t_cloneContext = previous;
            engine.EndCreationBatch();
            throw;
        }
        detail::t_cloneContext = previous;
    }
    // Runs after the whole tree is copied, because a reference may point to an object cloned later
    // than its holder.
    for (auto& r : ctx.refs)
        if (r.ref) r.remap(r.ref, &ctx);
    // The map is unordered, so OnCloned may not rely on other components having had theirs;
    // references are already redirected.
    for (auto& [src, dst] : ctx.map)
        if (auto* c = dynamic_cast<Component*>(dst)) c->OnCloned();

    GameObject* raw = clone.get();
    // Until now the clone belonged to no scene; place it under the parent or as a root of the active scene.
    raw->AttachToScene(clone, parent, worldPositionStays, original->activeSelf());
    engine.EndCreationBatch();
    return raw;
}

}  // namespace engine
