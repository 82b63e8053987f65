#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/content/Addressables.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Object;
class Scene;
class Transform;
}  // namespace engine

namespace velmora {

/// Addressable templates, assets and scenes with completion callbacks; a failure is only logged. A
/// requester, when given, is held weakly: completions after it was destroyed are dropped.
class AssetsHelper {
public:
    /// Clones the template under the key at a world position and rotation, under `parent` when given.
    static void InstantiateAsync(const std::string& key, const engine::Vector3& position,
                                 const engine::Quaternion& rotation, engine::Transform* parent,
                                 std::function<void(engine::GameObject*)> callback,
                                 engine::Object* requester = nullptr);

    template <class T>
    static void LoadAssetAsync(const std::string& key, std::function<void(std::shared_ptr<T>)> callback,
                               engine::Object* requester = nullptr) {
        auto op = engine::Addressables::LoadAssetAsync<T>(key);
        op->Completed(
            [key, callback = std::move(callback)](engine::AsyncOperationHandle& handle) {
                if (handle.status() != engine::AsyncOperationHandle::Status::Succeeded) {
                    logFailure("Failed to load asset '", key, handle);
                    return;
                }
                if (callback) callback(handle.result<T>());
            },
            requester);
    }

    /// Loads "Scenes/" + key in place of every loaded scene; the handle reports progress.
    static std::shared_ptr<engine::AsyncOperationHandle> LoadSceneAsync(const std::string& key,
                                                                        std::function<void(engine::Scene*)> callback,
                                                                        engine::Object* requester = nullptr);

    static constexpr const char* kScenePrefix = "Scenes/";

private:
    static void logFailure(const char* what, const std::string& key, const engine::AsyncOperationHandle& handle);
};

}  // namespace velmora
