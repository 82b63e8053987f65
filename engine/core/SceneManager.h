#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Scene;

/// Scenes by name. Builders made in code register under a name; content adds a loader for scene files.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    /// Tries to build a scene by name; returns false when it knows no such scene.
    using Loader = std::function<bool(const std::string& name, Scene&)>;

    static void RegisterBuilder(const std::string& name, Builder builder);
    static void SetLoader(Loader loader);
    /// Builds a loader scene ahead of the switch; false keeps the current scene (the preparer logs why).
    using Preparer = std::function<bool(const std::string& name)>;
    static void SetPreparer(Preparer preparer);
    static bool Exists(const std::string& name);

    /// Single-mode load: the switch happens at the end of the current frame.
    static void LoadScene(const std::string& name);
    static Scene* GetActiveScene();
    static std::vector<Scene*> loadedScenes();

    /// Raised after a scene was built and its creation steps ran (argument: the scene).
    static Event<Scene*>& sceneLoaded();
    /// Raised before a scene is torn down.
    static Event<Scene*>& sceneUnloading();

    // Used by the engine.
    static bool Build(const std::string& name, Scene& scene);
    /// True when the scene can be switched to (built-in builders always; loader scenes once prepared).
    static bool Prepare(const std::string& name);
};

}  // namespace engine
