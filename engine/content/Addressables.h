#pragma once
#include <memory>
#include <string>

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

/// Content by key, loaded asynchronously. Keys are resource paths of the content folder ("RoadMaterial",
/// "Sprites/Summer"); scene keys are "Scenes/" + a scene name (content/scenes/<name>.json). Every request
/// returns at once and completes on the main thread in a later frame, never inside the call. A request
/// given a requester fails without effect ("Failed", nothing loaded or created) when the requester is
/// destroyed first.
class Addressables {
public:
    /// Loads the asset of a type (a Resources type name: "TextAsset", "Template", "Texture", ...).
    static std::shared_ptr<AsyncOperationHandle> LoadAssetAsync(const std::string& key, const std::string& typeName,
                                                                Object* requester = nullptr);
    template <class T>
    static std::shared_ptr<AsyncOperationHandle> LoadAssetAsync(const std::string& key, Object* requester = nullptr) {
        return LoadAssetAsync(key, Resources::TypeName<T>(), requester);
    }

    /// Clones the template under the key at a world position and rotation, under `parent` when given.
    /// A parent destroyed before completion fails the request and nothing is created.
    static std::shared_ptr<AsyncOperationHandle> InstantiateAsync(const std::string& key, const Vector3& position,
                                                                  const Quaternion& rotation,
                                                                  Transform* parent = nullptr,
                                                                  Object* requester = nullptr);

    /// Loads "Scenes/<name>" in place of every loaded scene. The file is built first; a scene that does not
    /// load fails the request and the current scene stays. On success the switch happens at the end of the
    /// frame that completes the build, and the request completes in the frame after it.
    static std::shared_ptr<AsyncOperationHandle> LoadSceneAsync(const std::string& key, Object* requester = nullptr);

    /// The scene name of a scene key ("Scenes/Race" -> "Race"); empty when the key is not a scene key.
    static std::string SceneNameOf(const std::string& key);
};

}  // namespace engine
