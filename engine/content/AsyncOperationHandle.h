#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Object;
class Scene;

/// A pending addressable request, shared by the requester and the loader. It completes once, on the main
/// thread, in a frame after the request; completion callbacks run then (or, when added after completion,
/// in the next frame), each guarded against exceptions.
class AsyncOperationHandle : public std::enable_shared_from_this<AsyncOperationHandle> {
public:
    enum class Status { None, Succeeded, Failed };
    using Callback = std::function<void(AsyncOperationHandle&)>;

    explicit AsyncOperationHandle(std::string key) : key_(std::move(key)) {}

    const std::string& key() const { return key_; }
    /// 0..1; 1 once done.
    float progress() const { return progress_; }
    bool isDone() const { return status_ != Status::None; }
    Status status() const { return status_; }
    /// "None", "Succeeded" or "Failed" (these names are logged by callers).
    const char* statusName() const;
    /// Why it failed (empty on success).
    const std::string& error() const { return error_; }

    /// LoadAssetAsync: the asset. Typed: an asset class, or GameObject for a template's root.
    const std::shared_ptr<Asset>& asset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> result() const {
        if constexpr (std::is_same_v<T, GameObject>) {
            auto t = std::dynamic_pointer_cast<TemplateAsset>(asset_);
            return t ? t->root() : nullptr;
        } else {
            return std::dynamic_pointer_cast<T>(asset_);
        }
    }
    /// InstantiateAsync: the new object (null once destroyed).
    GameObject* gameObject() const { return instance_.get(); }
    /// LoadSceneAsync: the loaded scene while it is still loaded.
    Scene* scene() const;

    /// Calls `callback` at completion. With a requester, the call is dropped if the requester has been
    /// destroyed by then.
    void Completed(Callback callback, Object* requester = nullptr);

    // Used by Addressables.
    /// A request made for an object fails without effect when that object is gone before completion.
    void SetRequester(Object* requester);
    bool requesterGone() const;
    void SetProgress(float p) { progress_ = p; }
    void Succeed(std::shared_ptr<Asset> asset, GameObject* instance, Scene* scene);
    void Fail(const std::string& error);

private:
    struct Listener {
        Callback callback;
        Ref<Object> requester;
        bool hasRequester;
    };
    void finish();
    static void call(const std::shared_ptr<AsyncOperationHandle>& self, const Listener& l);
    static bool gone(const Ref<Object>& requester);

    std::string key_;
    float progress_ = 0;
    Status status_ = Status::None;
    std::string error_;
    std::shared_ptr<Asset> asset_;
    Ref<GameObject> instance_;
    Scene* scene_ = nullptr;
    std::string sceneName_;
    std::vector<Listener> listeners_;
    Ref<Object> requester_;
    bool hasRequester_ = false;
};

}  // namespace engine
