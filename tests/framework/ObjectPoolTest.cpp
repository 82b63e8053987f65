/*
 * Checks how ObjectPool fills repositories from a template, hands out copies, takes them back and
 * reports misuse. A repository is stored under the template's name, and its first entry is held
 * back for cloning, so its size is one more than the number of spares. Copies are returned by
 * their current name, which therefore must not change while they are out. The pool is reached
 * through a static instance that is made on demand, so each test creates its Engine first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/content/Resources.h"
#include "framework/FrameworkContent.h"
#include "framework/pool/ObjectPool.h"

using cobrill::ObjectPool;
using engine::GameObject;

namespace {
// Carries a value that shows whether a clone takes over the component data of its template.
class Marker : public engine::Component {
    ENGINE_COMPONENT(Marker)
public:
    int value = 0;
};

// Returns an empty string when nothing is thrown, so a missing exception fails the comparison with
// the expected message.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

struct FixtureRoot {
    FixtureRoot() {
        velmora::FrameworkContent::Register();
        engine::Resources::SetRoot(std::string(VELMORA_FIXTURES) + "/framework");
    }
    // Runs even when an ASSERT leaves the test early, so the fixture root does not reach later
    // tests.
    ~FixtureRoot() { engine::Resources::ResetRoot(); }
};
}  // namespace

TEST(ObjectPool, RepositoryHandsOutFirstInFirstOutAndClonesWhenDry) {
    engine::Engine engine;
    auto* prefab = GameObject::Create("Rocket");
    prefab->AddComponent<Marker>()->value = 7;
    ObjectPool* pool = ObjectPool::instance();
    EXPECT_EQ(pool->name(), "ObjectPool");
    ASSERT_NE(GameObject::Find("ObjectPoolContainer"), nullptr);

    pool->createRepository(prefab, 3);
    // Three spares and the entry held back for cloning.
    ASSERT_EQ(pool->pool["Rocket"].size(), 4u);
    for (auto& copy : pool->pool["Rocket"]) {
        EXPECT_EQ(copy->name(), "Rocket");
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform()->parent(), pool->containerObject->transform());
    }
    // Index 0 is the held-back entry, so the first copy to go out is the one at index 1.
    GameObject* spare1 = pool->pool["Rocket"][1].get();

    GameObject* a = ObjectPool::getInstance("Rocket", true);
    EXPECT_EQ(a, spare1);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    // Takes the second spare only to drain the repository; the third goes to c, which leaves one
    // entry.
    ObjectPool::getInstance("Rocket", false);
    GameObject* c = ObjectPool::getInstance("Rocket", true);
    EXPECT_EQ(pool->pool["Rocket"].size(), 1u);
    // No spare is left, so this one is cloned. The clone is not counted in the repository, whose
    // size stays 1.
    Marker* cloned = ObjectPool::getInstance<Marker>("Rocket", true);
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->value, 7);
    // The clone needs the plain name, because poolInstance finds the repository by it.
    EXPECT_EQ(cloned->gameObject()->name(), "Rocket");
    EXPECT_EQ(pool->pool["Rocket"].size(), 1u);

    // Returned as c, then a, and handed out in that same order: the queue follows the order of
    // return, not of creation.
    ObjectPool::poolInstance(c);
    ObjectPool::poolInstance(a);
    EXPECT_EQ(ObjectPool::getInstance("Rocket", true), c);
    EXPECT_EQ(ObjectPool::getInstance("Rocket", true), a);

    ObjectPool::extendInstance("Rocket", 0);
    EXPECT_EQ(pool->pool["Rocket"].size(), 1u);
    // Adds two spares to the one held-back entry, giving 3, which is also the number ToString
    // prints.
    ObjectPool::extendInstance("Rocket", 2);
    EXPECT_EQ(pool->pool["Rocket"].size(), 3u);
    EXPECT_EQ(pool->ToString(), "Rocket - 3\n--------\n1");
}

TEST(ObjectPool, MisuseRaisesTheMessages) {
    engine::Engine engine;
    auto* prefab = GameObject::Create("Mine");
    ObjectPool* pool = ObjectPool::instance();
    pool->createRepository(prefab, 1);

    EXPECT_EQ(errorOf([&] { pool->createRepository(prefab, 1); }), "Repository 'Mine' is already defined.");
    EXPECT_EQ(errorOf([] { ObjectPool::getInstance("Bomb", true); }), "Cannot find prefab 'Bomb'.");
    EXPECT_EQ(errorOf([] { ObjectPool::extendInstance("Bomb", 1); }), "Cannot find prefab 'Bomb'.");

    GameObject* copy = ObjectPool::getInstance("Mine", true);
    ObjectPool::poolInstance(copy);
    // The copy is already back, so a second return is refused instead of queueing the same object
    // twice.
    EXPECT_EQ(errorOf([&] { ObjectPool::poolInstance(copy); }), "Object Mine (GameObject) is already in pool.");

    GameObject* renamed = ObjectPool::getInstance("Mine", true);
    // The new name leads to no repository, although the object came from "Mine".
    renamed->SetName("Mine 2");
    EXPECT_EQ(errorOf([&] { ObjectPool::poolInstance(renamed); }), "Cannot find prefab 'Mine 2'.");
}

TEST(ObjectPool, NonDynamicPoolReturnsNullWhenDry) {
    engine::Engine engine;
    auto* prefab = GameObject::Create("Shield");
    ObjectPool* pool = ObjectPool::instance();
    pool->isDynamic = false;
    // With no spares only the held-back entry exists. A non-dynamic pool returns null rather than
    // handing that one out or cloning it.
    pool->createRepository(prefab, 0);
    EXPECT_EQ(ObjectPool::getInstance("Shield", true), nullptr);
    EXPECT_EQ(pool->pool["Shield"].size(), 1u);
}

TEST(ObjectPool, ResourceTemplatesAreKeyedByNameAndClearForgetsAll) {
    engine::Engine engine;
    FixtureRoot root;
    engine::LogCapture log;
    // The key is the name of the loaded object, "Cube", not the resource path.
    ObjectPool::poolInstanceFromResourses("Vehicles/Cube", 2);
    EXPECT_TRUE(ObjectPool::hasInstance("Cube"));
    EXPECT_FALSE(ObjectPool::hasInstance("Vehicles/Cube"));
    EXPECT_EQ(errorOf([] { ObjectPool::poolInstanceFromResourses("Vehicles/Cube", 2); }),
              "Repository 'Cube' is already defined.");

    // A missing resource is logged, not thrown, and leaves no empty repository behind.
    ObjectPool::poolInstanceFromResourses("Vehicles/Wheel", 2);
    EXPECT_TRUE(log.contains("Resource 'Vehicles/Wheel' doesn't exist.", engine::LogLevel::Error));
    EXPECT_FALSE(ObjectPool::hasInstance("Wheel"));

    GameObject* out = ObjectPool::getInstance("Cube", true);
    // The object already handed out outlives the clearing, but can no longer be returned.
    ObjectPool::Clear();
    EXPECT_FALSE(ObjectPool::hasInstance("Cube"));
    EXPECT_EQ(errorOf([&] { ObjectPool::poolInstance(out); }), "Cannot find prefab 'Cube'.");
}

TEST(ObjectPool, AuthoredEntriesAreMadeWhenEnabled) {
    engine::Engine engine;
    FixtureRoot root;
    auto authored = engine::Resources::Load<GameObject>("Pools/AuthoredPool");
    ASSERT_NE(authored, nullptr);
    auto* pool = engine::Object::Instantiate(authored.get())->GetComponent<ObjectPool>();
    ASSERT_NE(pool, nullptr);
    // The instantiated pool has become the static instance, so none is created here.
    EXPECT_EQ(ObjectPool::instance(), pool);
    ASSERT_TRUE(pool->pool.contains("Cube"));
    // Two spares and the held-back entry, which is why the third request below returns null.
    EXPECT_EQ(pool->pool["Cube"].size(), 3u);
    EXPECT_NE(pool->getObjectByName("Cube", true), nullptr);
    EXPECT_NE(pool->getObjectByName("Cube", true), nullptr);
    EXPECT_EQ(pool->getObjectByName("Cube", true), nullptr);  // not dynamic

    // Re-enabling starts over with fresh repositories and a fresh container.
    engine::GameObject* oldContainer = pool->containerObject.get();
    pool->gameObject()->SetActive(false);
    pool->gameObject()->SetActive(true);
    // The old pointer is only compared, never followed, since its object may be gone. The size is
    // 3 again although two copies were handed out.
    EXPECT_NE(pool->containerObject.get(), oldContainer);
    EXPECT_EQ(pool->pool["Cube"].size(), 3u);
}

TEST(ObjectPool, ClearWithoutALivePoolCreatesNothing) {
    engine::Engine engine;
    // Clear must look for a live pool without going through instance(), which would create one.
    ObjectPool::Clear();
    EXPECT_EQ(GameObject::Find("ObjectPool"), nullptr);
    ObjectPool* first = ObjectPool::instance();
    engine::Object::DestroyImmediate(first->gameObject());
    // The destroyed pool must count as no pool at all, so the static reference may not be used as
    // it stands.
    ObjectPool::Clear();
    EXPECT_EQ(GameObject::Find("ObjectPool"), nullptr);
    EXPECT_NE(ObjectPool::instance(), nullptr);
}
