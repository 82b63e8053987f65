#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {

class GameObject;
class Scene;

/// Scene files: SceneManager::LoadScene("Garage") builds content/scenes/Garage.json. The objects are built
/// detached and attached only when the whole file loaded, inside the engine's creation batch, so every
/// creation step sees the finished tree and its fields.
class SceneLoader {
public:
    /// Plugs the loader into SceneManager (once at start-up; tests too).
    static void Install();
    /// The loader SceneManager calls: false (after logging every problem) when the scene does not load.
    static bool Load(const std::string& name, Scene& scene);
    /// The scene file of a scene name, relative to the content root ("scenes/Garage.json").
    static std::string FileFor(const std::string& name);
    /// Whether a scene file of that name exists (it may still fail to load).
    static bool Exists(const std::string& name);
    /// Builds a scene ahead of the switch so that a broken file is found before the current scene goes.
    /// False (with the problems) when it does not load; the next Load of that name uses the prepared objects.
    static bool Prepare(const std::string& name, std::vector<ContentError>& errors);
    static bool IsPrepared(const std::string& name);
    /// Drops a prepared scene that will not be switched to.
    static void DiscardPrepared(const std::string& name);
};

}  // namespace engine
