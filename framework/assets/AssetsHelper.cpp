/*
 * Starts an Addressables operation and attaches one completion handler that either logs the
 * failure or passes the result to the caller's callback. The callback does not run on failure, so
 * callers that must react to one need the returned handle, which only scene loading gives here.
 */
#include "framework/assets/AssetsHelper.h"

#include "engine/core/GameObject.h"

namespace velmora {

// `what` ends with the opening quote and the closing one is added here, giving "Failed to load
// scene 'Scenes/Main', status: '...'." for the key "Main".
void AssetsHelper::logFailure(const char* what, const std::string& key, const engine::AsyncOperationHandle& handle) {
    engine::Log::Error(std::string(what) + key + "', status: '" + handle.statusName() + "'.");
}

void AssetsHelper::InstantiateAsync(const std::string& key, const engine::Vector3& position,
                                    const engine::Quaternion& rotation, engine::Transform* parent,
                                    std::function<void(engine::GameObject*)> callback, engine::Object* requester) {
    auto op = engine::Addressables::InstantiateAsync(key, position, rotation, parent);
    // Key and callback are captured by value because completion may come after this function has
    // returned.
    op->Completed(
        [key, callback = std::move(callback)](engine::AsyncOperationHandle& handle) {
            if (handle.status() != engine::AsyncOperationHandle::Status::Succeeded) {
                logFailure("Failed to instantiate object '", key, handle);
                return;
            }
            if (callback) callback(handle.gameObject());
        },
        requester);
}

std::shared_ptr<engine::AsyncOperationHandle> AssetsHelper::LoadSceneAsync(const std::string& key,
                                                                           std::function<void(engine::Scene*)> callback,
                                                                           engine::Object* requester) {
    // The handler captures the prefixed key, so the log names the full address that was requested.
    const std::string sceneKey = kScenePrefix + key;
    auto op = engine::Addressables::LoadSceneAsync(sceneKey);
    op->Completed(
        [sceneKey, callback = std::move(callback)](engine::AsyncOperationHandle& handle) {
            if (handle.status() != engine::AsyncOperationHandle::Status::Succeeded) {
                logFailure("Failed to load scene '", sceneKey, handle);
                return;
            }
            if (callback) callback(handle.scene());
        },
        requester);
    return op;
}

}  // namespace velmora
