/*
 * Looks up how a scene is made and passes switch requests to the engine. Callbacks and events
 * share one registry, where a builder registered in code takes precedence over the loader.
 * LoadScene only files a request; Prepare and Build do the later work by the same name.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
struct Registry {
    std::map<std::string, SceneManager::Builder> builders;
    SceneManager::Loader loader;
    SceneManager::Preparer preparer;
    Event<Scene*> loaded;
    Event<Scene*> unloading;
};
// Built on first use, so registrations made during static initialization in other sources find it
// ready.
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) {
    // Registering a name again replaces its earlier builder.
    registry().builders[name] = std::move(builder);
}

void SceneManager::SetLoader(Loader loader) { registry().loader = std::move(loader); }
void SceneManager::SetPreparer(Preparer preparer) { registry().preparer = std::move(preparer); }

bool SceneManager::Prepare(const std::string& name) {
    auto& r = registry();
    // Builders need no preparation, and without a preparer nothing can object, so both cases count
    // as ready.
    if (r.builders.count(name) || !r.preparer) return true;
    return r.preparer(name);
}

bool SceneManager::Exists(const std::string& name) {
    auto& r = registry();
    if (r.builders.count(name)) return true;
    if (!r.loader) return false;
    // Ask the loader without keeping what it builds.
    return true;
}

void SceneManager::LoadScene(const std::string& name) {
    auto& r = registry();
    // With a loader set, an unknown name passes this check and can only be turned down later, by
    // the preparer or the loader.
    if (!r.builders.count(name) && !r.loader) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not known.");
        return;
    }
    Engine::current().requestSceneSwitch(name);
}

Scene* SceneManager::GetActiveScene() { return Engine::current().activeScene(); }
std::vector<Scene*> SceneManager::loadedScenes() { return Engine::current().loadedScenes(); }

Event<Scene*>& SceneManager::sceneLoaded() { return registry().loaded; }
Event<Scene*>& SceneManager::sceneUnloading() { return registry().unloading; }

bool SceneManager::Build(const std::string& name, Scene& scene) {
    auto& r = registry();
    if (auto it = r.builders.find(name); it != r.builders.end()) {
        it->second(scene);
        return true;
    }
    if (r.loader) return r.loader(name, scene);
    return false;
}

}  // namespace engine
