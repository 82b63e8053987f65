#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/pool/ObjectPoolEntry.h"

namespace cobrill {

/// Inactive copies of scene objects, one first-in first-out repository per template, keyed by the object's
/// name. Element 0 of a repository is its own template copy and is never handed out.
class ObjectPool : public engine::Component {
    ENGINE_COMPONENT(ObjectPool)
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool& other);

    /// The scene's pool; made on first use as an object "ObjectPool".
    static ObjectPool* instance();
    static bool hasInstance(const std::string& name);
    static engine::GameObject* getInstance(const std::string& name, bool returnActivate);
    template <class T>
    static T* getInstance(const std::string& name, bool returnActivate) {
        return instance()->getComponentByName<T>(name, returnActivate);
    }
    static void poolInstance(engine::GameObject* object);
    static void extendInstance(const std::string& name, int count);
    /// Loads a template by resource path; its repository is keyed by the template's name, not the path.
    static void poolInstanceFromResourses(const std::string& fileName, int count);
    /// Empties the live pool; with none, nothing is made just to be emptied (this runs during teardown).
    static void Clear();

    void createRepository(engine::GameObject* prefab, int count);
    /// Null when a non-dynamic repository has no spare.
    engine::GameObject* getObjectByName(const std::string& name, bool returnActivate);
    template <class T>
    T* getComponentByName(const std::string& name, bool returnActivate) {
        engine::GameObject* copy = getObjectByName(name, returnActivate);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    void poolObject(engine::GameObject* object);
    void extendRepository(const std::string& name, int count);
    void reset();
    std::string ToString() const;

    void Awake() override;
    void OnEnable() override;

    std::vector<ObjectPoolEntry> entries;
    bool isDynamic = true;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> pool;
    engine::Ref<engine::GameObject> containerObject;

private:
    std::vector<engine::Ref<engine::GameObject>>& repository(const std::string& name);
    engine::GameObject* makeCopy(engine::GameObject* prefab, const std::string& key);

    static engine::Ref<ObjectPool>& _instance;
};

}  // namespace cobrill
