/*
 * Keeps deactivated copies of templates in lists keyed by name and hands them out again instead of
 * creating new ones. createRepository fills a list through makeCopy and poolObject,
 * getObjectByName takes a spare out, and poolObject brings it back by the object's current name.
 * That name must therefore stay unchanged while a copy is in use. The static functions forward to
 * the registered instance, and all of them except Clear create one if needed.
 */
#include "framework/pool/ObjectPool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/content/Resources.h"
#include "engine/core/RunState.h"

namespace cobrill {

namespace {
struct RunValues {
    engine::Ref<ObjectPool> instance;
};
}  // namespace

engine::Ref<ObjectPool>& ObjectPool::_instance = engine::RunState::Part<RunValues>().instance;

namespace {
std::string cannotFind(const std::string& name) { return "Cannot find prefab '" + name + "'."; }
}  // namespace

// A clone keeps the authored settings but none of the repositories or the container of its original.
ObjectPool::ObjectPool(const ObjectPool& other)
    : engine::Component(other), entries(other.entries), isDynamic(other.isDynamic) {}

ObjectPool* ObjectPool::instance() {
    if (ObjectPool* live = _instance.get()) return live;
    // Relies on Awake of the new component to fill _instance, which is read again below.
    engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    return _instance.get();
}

bool ObjectPool::hasInstance(const std::string& name) { return instance()->pool.contains(name); }

engine::GameObject* ObjectPool::getInstance(const std::string& name, bool returnActivate) {
    return instance()->getObjectByName(name, returnActivate);
}

void ObjectPool::poolInstance(engine::GameObject* object) { instance()->poolObject(object); }

void ObjectPool::extendInstance(const std::string& name, int count) { instance()->extendRepository(name, count); }

void ObjectPool::poolInstanceFromResourses(const std::string& fileName, int count) {
    auto prefab = engine::Resources::Load<engine::GameObject>(fileName);
    if (!prefab) {
        engine::Log::Error("Resource '" + fileName + "' doesn't exist.");
        return;
    }
    instance()->createRepository(prefab.get(), count);
}

void ObjectPool::Clear() {
    if (ObjectPool* live = _instance.get()) live->reset();
}

void ObjectPool::Awake() {
    // The first live pool stays registered; a further one neither replaces it nor throws.
    if (!_instance) _instance = this;
}

void ObjectPool::OnEnable() {
    containerObject = engine::GameObject::Create("ObjectPoolContainer");
    pool.clear();
    for (const ObjectPoolEntry& entry : entries) {
        // Entries without a prefab are skipped, while two prefabs of the same name make
        // createRepository throw.
        if (entry.prefab) createRepository(entry.prefab.get(), entry.count);
    }
}

std::vector<engine::Ref<engine::GameObject>>& ObjectPool::repository(const std::string& name) {
    auto it = pool.find(name);
    if (it == pool.end()) throw std::runtime_error(cannotFind(name));
    return it->second;
}

engine::GameObject* ObjectPool::makeCopy(engine::GameObject* prefab, const std::string& key) {
    engine::GameObject* copy = engine::Object::Instantiate(prefab);
    // The engine appends "(Clone)"; the key is how a copy finds its way back.
    if (copy) copy->SetName(key);
    return copy;
}

void ObjectPool::createRepository(engine::GameObject* prefab, int count) {
    const std::string key = prefab->name();
    if (pool.contains(key)) throw std::runtime_error("Repository '" + key + "' is already defined.");
    // Adds the empty list first, because poolObject looks the name up and throws when it is
    // missing.
    pool[key];
    // The extra copy becomes element 0, the template: a count of 3 makes 4 copies, of which 3 are
    // spares. A count of 0 leaves just the template.
    for (int i = 0; i < count + 1; ++i) {
        if (engine::GameObject* copy = makeCopy(prefab, key)) poolObject(copy);
    }
}

engine::GameObject* ObjectPool::getObjectByName(const std::string& name, bool returnActivate) {
    auto& list = repository(name);
    // Spares destroyed with their container (or by hand) are dropped rather than handed out.
    auto dead = std::remove_if(list.begin() + (list.empty() ? 0 : 1), list.end(),
                               [](const engine::Ref<engine::GameObject>& r) { return !r; });
    // The sweep starts at element 1, so a spare never slides into the template's place even when
    // the template itself is gone.
    list.erase(dead, list.end());

    engine::GameObject* copy = nullptr;
    // Two elements mean the template and at least one spare. From [T, A, B] this hands out A and
    // leaves [T, B]; returned objects join at the back.
    if (list.size() >= 2) {
        copy = list[1].get();
        list.erase(list.begin() + 1);
        // Takes the copy out of the container, so it no longer shares the container's fate.
        copy->transform()->SetParent(nullptr, true);
    } else {
        // Without a spare, only a dynamic pool with a live template can go on. The new copy is not
        // listed here; it enters the repository when it is given back through poolObject.
        if (!isDynamic || list.empty() || !list[0]) return nullptr;
        copy = makeCopy(list[0].get(), name);
        if (!copy) return nullptr;
    }
    copy->SetActive(returnActivate);
    return copy;
}

void ObjectPool::poolObject(engine::GameObject* object) {
    auto& list = repository(object->name());
    // Listing an object twice would let two callers receive the same one, so a second return
    // throws. The check runs before the object is changed in any way.
    if (std::find(list.begin(), list.end(), object) != list.end()) {
        throw std::runtime_error("Object " + object->name() + " (GameObject) is already in pool.");
    }
    object->SetActive(false);
    // Makes a new container when there is none or the old one has been destroyed.
    if (!containerObject) containerObject = engine::GameObject::Create("ObjectPoolContainer");
    object->transform()->SetParent(containerObject->transform(), false);
    list.emplace_back(object);
}

void ObjectPool::extendRepository(const std::string& name, int count) {
    auto& list = repository(name);
    // Copies come from element 0, so nothing is added when the list is empty or its template is
    // destroyed.
    if (count <= 0 || list.empty() || !list[0]) return;
    engine::GameObject* prefab = list[0].get();
    for (int i = 0; i < count; ++i) {
        if (engine::GameObject* copy = makeCopy(prefab, name)) poolObject(copy);
    }
}

// Destroys templates and spares alike but not objects currently handed out. The names are
// forgotten too, so returning such an object afterwards throws until createRepository defines its
// name again.
void ObjectPool::reset() {
    for (auto& [key, list] : pool) {
        for (auto& object : list) {
            if (object) engine::Object::Destroy(object.get());
        }
        list.clear();
    }
    pool.clear();
}

ENGINE_REGISTER_STRUCT(ObjectPoolEntry) { type.field("prefab", &ObjectPoolEntry::prefab).field("count", &ObjectPoolEntry::count); }

ENGINE_REGISTER_COMPONENT(ObjectPool) { type.field("entries", &ObjectPool::entries).field("isDynamic", &ObjectPool::isDynamic); }

std::string ObjectPool::ToString() const {
    std::string out;
    // The sizes include the template, so a repository with 3 spares is listed as 4.
    for (const auto& [key, list] : pool) out += key + " - " + std::to_string(list.size()) + "\n";
    out += "--------\n" + std::to_string(pool.size());
    return out;
}

}  // namespace cobrill
