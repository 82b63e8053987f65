/*
 * Turns a key into an AsyncOperationHandle at once and leaves the work to a function posted on
 * MainThreadQueue. That function checks the requester and the key, does the load, and ends the
 * handle with Succeed() or Fail(). The posted function holds the handle by shared_ptr, so a
 * request finishes even if the caller drops it. Scene loads take one more stage: after the build,
 * awaitSwitch() keeps posting itself until the scene switch has been decided.
 */
#include "engine/content/Addressables.h"

#include "engine/content/ContentPath.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr const char* kScenePrefix = "Scenes/";
constexpr const char* kRequesterGone = "the requester was destroyed";

// An empty result means the key is acceptable; otherwise it is the full error text for Fail().
std::string refused(const std::string& key) {
    auto problem = ContentPath::Problem(key);
    return problem.empty() ? std::string() : "key '" + key + "' refused: " + problem;
}

// Waits for the end-of-frame switch to the prepared scene, then completes.
void awaitSwitch(std::shared_ptr<AsyncOperationHandle> op, std::string name) {
    // A scene that is still prepared has not been switched to yet. While a switch is pending the
    // check posts itself again, which relies on the queue keeping that post for a later round,
    // since the switch waits for the end of the frame. Once the scene is no longer prepared, the
    // active scene's name tells whether the switch really led to it.
    MainThreadQueue::Post([op, name] {
        Engine& engine = Engine::current();
        if (SceneLoader::IsPrepared(name)) {
            if (engine.hasPendingSceneSwitch()) return awaitSwitch(op, name);
            // Another scene load took the switch; ours will not happen.
            SceneLoader::DiscardPrepared(name);
            return op->Fail("scene '" + name + "' was replaced by another scene load");
        }
        Scene* scene = engine.activeScene();
        if (scene == nullptr || scene->name() != name) return op->Fail("scene '" + name + "' is not the active scene");
        op->Succeed(nullptr, nullptr, scene);
    });
}
}  // namespace

std::string Addressables::SceneNameOf(const std::string& key) {
    const std::string prefix = kScenePrefix;
    // "Scenes/" has 7 characters, so "Scenes/Race" gives "Race", while "Scenes/" alone is too
    // short and gives an empty name.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return {};
    return key.substr(prefix.size());
}

std::shared_ptr<AsyncOperationHandle> Addressables::LoadAssetAsync(const std::string& key, const std::string& typeName,
                                                                   Object* requester) {
    auto op = std::make_shared<AsyncOperationHandle>(key);
    op->SetRequester(requester);
    MainThreadQueue::Post([op, typeName] {
        // Tested here and not at the call, because the requester can be destroyed while the
        // request waits in the queue.
        if (op->requesterGone()) return op->Fail(kRequesterGone);
        if (auto why = refused(op->key()); !why.empty()) return op->Fail(why);
        auto asset = Resources::Load(op->key(), typeName);
        if (!asset) return op->Fail("no " + typeName + " under key '" + op->key() + "'");
        op->Succeed(std::move(asset), nullptr, nullptr);
    });
    return op;
}

std::shared_ptr<AsyncOperationHandle> Addressables::InstantiateAsync(const std::string& key, const Vector3& position,
                                                                     const Quaternion& rotation, Transform* parent,
                                                                     Object* requester) {
    auto op = std::make_shared<AsyncOperationHandle>(key);
    op->SetRequester(requester);
    Ref<Transform> parentRef(parent);
    // A null parentRef later could mean "no parent wanted" or "parent destroyed". The flag tells
    // them apart, so a lost parent fails the request instead of creating the object at the root.
    const bool hasParent = parent != nullptr;
    MainThreadQueue::Post([op, position, rotation, parentRef, hasParent] {
        if (op->requesterGone()) return op->Fail(kRequesterGone);
        if (auto why = refused(op->key()); !why.empty()) return op->Fail(why);
        Transform* p = parentRef.get();
        // A parent already marked for destruction counts as gone, though its pointer is still
        // valid.
        if (hasParent && (p == nullptr || p->gameObject()->isPendingDestroy()))
            return op->Fail("the parent of '" + op->key() + "' was destroyed");
        auto tmpl = Resources::Load<GameObject>(op->key());
        if (!tmpl) return op->Fail("no template under key '" + op->key() + "'");
        GameObject* go = Object::Instantiate(tmpl.get(), position, rotation, p);
        if (go == nullptr) return op->Fail("'" + op->key() + "' could not be instantiated");
        op->Succeed(nullptr, go, nullptr);
    });
    return op;
}

std::shared_ptr<AsyncOperationHandle> Addressables::LoadSceneAsync(const std::string& key, Object* requester) {
    auto op = std::make_shared<AsyncOperationHandle>(key);
    op->SetRequester(requester);
    MainThreadQueue::Post([op] {
        if (op->requesterGone()) return op->Fail(kRequesterGone);
        std::string name = SceneNameOf(op->key());
        if (name.empty()) return op->Fail("'" + op->key() + "' is not a scene key (\"Scenes/\" + name)");
        // Checks the bare name, without the prefix, because that is what goes to SceneLoader.
        if (auto why = refused(name); !why.empty()) return op->Fail(why);
        std::vector<ContentError> errors;
        // Building before LoadScene() is what keeps the current scene when the content is broken:
        // this branch returns before a switch is asked for. Each error is logged, but the handle
        // carries just the first.
        if (!SceneLoader::Prepare(name, errors)) {
            std::string first = errors.empty() ? std::string("it does not load") : errors.front().ToString();
            for (auto& e : errors) Log::Error(e.ToString());
            return op->Fail("scene '" + name + "' does not load: " + first);
        }
        // The build is done but the switch isn't; finish() sets the last step to 1.
        op->SetProgress(0.9f);
        SceneManager::LoadScene(name);
        // The requester isn't checked from here on, so one that dies with the old scene doesn't
        // turn a completed switch into a failure.
        awaitSwitch(op, name);
    });
    return op;
}

}  // namespace engine
