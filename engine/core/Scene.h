#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene: its root objects in order.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    /// Live root objects (not pending destruction), in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Object;
    void addRoot(std::shared_ptr<GameObject> go, int index = -1);
    std::shared_ptr<GameObject> removeRoot(GameObject* go);
    std::string name_;
    bool loaded_ = true;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace engine
