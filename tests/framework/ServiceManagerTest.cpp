/*
 * Exercises the service registry and two kinds of singleton holder against a live engine. Each
 * test builds its own engine::Engine first, since the components it uses are created while that
 * engine is in scope. The registry tests file a component under a type key, then replace, remove
 * or destroy it and read the key back. The last test looks components up through holders, one that
 * searches the scene and one that makes what it lacks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/services/ServiceManager.h"
#include "framework/services/cobrill/Singleton.h"
#include "framework/services/global/Singleton.h"

using velmora::ServiceManager;

namespace velmora::test {
// Has no engine base class, so it shows that a service can also be filed under a plain interface
// which the component implements.
class IBackend {
public:
    virtual ~IBackend() = default;
};
class Backend : public engine::Component, public IBackend {
    ENGINE_COMPONENT(Backend)
};
class Notifier : public engine::Component {
    ENGINE_COMPONENT(Notifier)
};
}  // namespace velmora::test

using velmora::test::Backend;
using velmora::test::IBackend;
using velmora::test::Notifier;

TEST(ServiceManager, MadeOnFirstUseAndPersistent) {
    engine::Engine engine;
    // The builder adds nothing, so whatever is found after the switch must have survived it rather
    // than been built again.
    engine::SceneManager::RegisterBuilder("Next", [](engine::Scene&) {});
    // This lookup finds no service, yet it brings the registry object into being, which is why
    // Find succeeds right after it.
    EXPECT_EQ(ServiceManager::GetService<Backend>(), nullptr);
    engine::GameObject* registry = engine::GameObject::Find("ServiceManager");
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->dontDestroyOnLoad());

    auto* backend = engine::GameObject::Create("BackendService")->AddComponent<Backend>();
    // A persistent registry does not keep its services alive. Without this call the backend would
    // go down with the old scene.
    engine::Object::DontDestroyOnLoad(backend->gameObject());
    ServiceManager::AddService<Backend>(backend);
    engine.switchSceneNow("Next");
    EXPECT_EQ(ServiceManager::Instance()->gameObject(), registry);
    EXPECT_EQ(ServiceManager::GetService<Backend>(), backend);
}

TEST(ServiceManager, ReplacementInterfacesAndTheIsACheck) {
    engine::Engine engine;
    auto* a = engine::GameObject::Create("A")->AddComponent<Backend>();
    auto* b = engine::GameObject::Create("B")->AddComponent<Backend>();
    ServiceManager::AddService<Backend>(a);
    // Adding under a key that is already taken replaces the entry instead of failing.
    ServiceManager::AddService<Backend>(b);
    EXPECT_EQ(ServiceManager::GetService<Backend>(), b);

    // Keys are independent: a now serves IBackend while b stays filed under Backend.
    EXPECT_EQ(ServiceManager::AddService<IBackend>(a), a);
    EXPECT_EQ(ServiceManager::GetService<IBackend>(), a);

    auto* stranger = engine::GameObject::Create("N")->AddComponent<Notifier>();
    try {
        // Add receives the key as a run-time value, so the mismatch between Notifier and Backend
        // surfaces as an exception.
        ServiceManager::Instance()->Add(velmora::ServiceType::Of<Backend>(), stranger);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("Expecting service to implement velmora::test::Backend"))
            << e.what();
        EXPECT_TRUE(std::string(e.what()).find("service") != std::string::npos);
    }
    // The rejected call must leave the old entry in place and must not file the stranger under its
    // own type either.
    EXPECT_EQ(ServiceManager::GetService<Backend>(), b);
    EXPECT_FALSE(ServiceManager::HasService<Notifier>());

    ServiceManager::RemoveService<Backend>();
    EXPECT_FALSE(ServiceManager::HasService<Backend>());
    // Removal drops the entry and nothing more. The component and its object live on.
    EXPECT_EQ(b->gameObject()->isPendingDestroy(), false);
}

TEST(ServiceManager, DestroyedServiceCountsAsAbsent) {
    engine::Engine engine;
    auto* n = engine::GameObject::Create("N")->AddComponent<Notifier>();
    ServiceManager::AddService<Notifier>(n);
    EXPECT_TRUE(ServiceManager::HasService<Notifier>());
    // Nobody removes the entry by hand here, so the lookups below must notice for themselves that
    // the stored component is gone.
    engine::Object::DestroyImmediate(n->gameObject());
    EXPECT_FALSE(ServiceManager::HasService<Notifier>());
    EXPECT_EQ(ServiceManager::GetService<Notifier>(), nullptr);
}

TEST(ServiceManager, SecondComponentFailsAndDestroyedRegistryIsRemade) {
    engine::Engine engine;
    engine::LogCapture log;
    ServiceManager* first = ServiceManager::Instance();
    // Files the manager as a service of itself, so that the final check can tell an empty new
    // registry from one that inherited entries.
    ServiceManager::AddService<ServiceManager>(first);
    // The second component is reported through the log, not by an exception, and the first one
    // remains the instance.
    engine::GameObject::Create("Duplicate")->AddComponent<ServiceManager>();
    EXPECT_TRUE(log.contains("Singleton 'ServiceManager' is already created."));
    EXPECT_EQ(ServiceManager::Instance(), first);

    engine::Object::DestroyImmediate(first->gameObject());
    ServiceManager* second = ServiceManager::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(ServiceManager::HasService<ServiceManager>());
}

namespace {
class Finder : public Singleton<Finder> {
    ENGINE_COMPONENT(Finder)
};
// Derives from no singleton base: cobrill::Singleton works from outside on a component type.
class Held : public engine::Component {
    ENGINE_COMPONENT(Held)
};
}  // namespace

TEST(Singletons, SceneSearchHolders) {
    engine::Engine engine;
    engine::LogCapture log;
    // This holder searches without creating: it logs an error and returns null until a Finder is
    // placed in the scene.
    EXPECT_EQ(Finder::Instance(), nullptr);
    EXPECT_TRUE(log.contains("is needed in the scene, but there is none.", engine::LogLevel::Error));
    auto* placed = engine::GameObject::Create("Level")->AddComponent<Finder>();
    EXPECT_EQ(Finder::Instance(), placed);

    Held* made = cobrill::Singleton<Held>::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "Singleton/Level: Held");
    EXPECT_EQ(cobrill::Singleton<Held>::instance(), made);
    // An int is no component, so there is nothing to find or make and the result is null.
    EXPECT_EQ(cobrill::Singleton<int>::instance(), nullptr);
    // Resetting does not destroy the component, so the next lookup arrives at the same one instead
    // of making a second.
    cobrill::Singleton<Held>::reset();
    EXPECT_EQ(cobrill::Singleton<Held>::instance(), made);
}
