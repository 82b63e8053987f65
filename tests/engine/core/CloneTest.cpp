/*
 * Checks how template trees are cloned, how transforms keep or change their pose under a new
 * parent, and how a scene switch treats living objects. A test creates its own Engine first, since
 * objects, scenes and frame ticks work against it. Templates come from CreateDetached, which hands
 * back an owning pointer, while GameObject::Create returns a plain pointer to an object that
 * belongs to the running scene. Clones are compared with handles and values set on the template
 * before Instantiate was called.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Holds a handle of each kind a clone may have to redirect: object, transform, component and list
// element, plus a plain value that is simply carried over. The tests compare them after
// Instantiate.
class Linker : public Component {
    ENGINE_COMPONENT(Linker)
public:
    Ref<GameObject> inside;
    Ref<Transform> insideTransform;
    Ref<Recorder> insideComponent;
    Ref<GameObject> outside;
    std::vector<Ref<GameObject>> list;
    int value = 0;
};

TEST(CloneTest, ReferencesInsideTheTreePointIntoTheCloneOthersStay) {
    Engine engine;
    auto* outsider = GameObject::Create("Outsider");
    auto tmpl = GameObject::CreateDetached("Car");
    auto wheel = GameObject::CreateDetached("Wheel");
    // With false the wheel keeps its local values under the new parent. This must come before
    // wheel.reset(), because from here on the tree keeps the wheel alive.
    wheel->transform()->SetParent(tmpl->transform(), false);
    wheel->transform()->SetLocalPosition(Vector3(1, 2, 3));
    auto* rec = wheel->AddComponent<Recorder>();
    rec->label = "wheel";
    auto* link = tmpl->AddComponent<Linker>();
    link->inside = wheel.get();
    link->insideTransform = wheel->transform();
    link->insideComponent = rec;
    link->outside = outsider;
    // The list mixes a handle into the tree with one out of it, so each element has to be judged
    // by itself and not the list as a whole.
    link->list = {Ref<GameObject>(wheel.get()), Ref<GameObject>(outsider)};
    link->value = 42;
    wheel.reset();  // the template owns its child now

    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    GameObject* clone = Object::Instantiate(tmpl.get(), parent->transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Car(Clone)");
    auto* cl = clone->GetComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    Transform* cloneWheel = clone->transform()->Find("Wheel");
    ASSERT_NE(cloneWheel, nullptr);
    EXPECT_EQ(cl->value, 42);
    EXPECT_EQ(cl->inside.get(), cloneWheel->gameObject());
    EXPECT_EQ(cl->insideTransform.get(), cloneWheel);
    EXPECT_EQ(cl->insideComponent.get(), cloneWheel->GetComponent<Recorder>());
    EXPECT_EQ(cl->outside.get(), outsider);
    ASSERT_EQ(cl->list.size(), 2u);
    EXPECT_EQ(cl->list[0].get(), cloneWheel->gameObject());
    EXPECT_EQ(cl->list[1].get(), outsider);
    // Instantiate under a parent keeps the template's local values.
    EXPECT_EQ(cloneWheel->localPosition(), Vector3(1, 2, 3));
    // The template root sits at its local origin, so under a parent at (10, 0, 0) the clone's
    // world position is also (10, 0, 0).
    EXPECT_EQ(clone->transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(link->inside->name(), "Wheel") << "the template is untouched";

    GameObject* placed = Object::Instantiate(tmpl.get(), Vector3(0, 5, 0), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(placed->transform()->position(), Vector3(0, 5, 0));
    // A yaw of 90 degrees turns the forward axis from (0, 0, 1) to (1, 0, 0).
    EXPECT_EQ(placed->transform()->forward(), Vector3(1, 0, 0));
}

TEST(CloneTest, InactiveTemplateCloneWaitsForActivation) {
    Engine engine;
    Recorder::journal().clear();
    auto tmpl = GameObject::CreateDetached("Pooled");
    tmpl->SetActiveSelfDetached(false);
    // The label is set on the template, which runs no steps, so the clone already carries "p" when
    // its own Awake writes to the journal.
    tmpl->AddComponent<Recorder>()->label = "p";
    GameObject* clone = Object::Instantiate(tmpl.get());
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_TRUE(Recorder::journal().empty());
    clone->SetActive(true);
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST(TransformTest, ReparentKeepsWorldPoseOrLocalValues) {
    Engine engine;
    auto* a = GameObject::Create("A");
    a->transform()->SetPositionAndRotation(Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0));
    auto* b = GameObject::Create("B");
    b->transform()->SetPosition(Vector3(5, 0, 1));
    // A stands at (5, 0, 0) with a yaw of 90 degrees, so its local z points along world x and its
    // local x along world -z. B's world offset (0, 0, 1) therefore becomes (-1, 0, 0) in A's
    // space.
    b->transform()->SetParent(a->transform(), true);
    EXPECT_EQ(b->transform()->position(), Vector3(5, 0, 1));
    EXPECT_EQ(b->transform()->localPosition(), Vector3(-1, 0, 0));
    auto* c = GameObject::Create("C");
    c->transform()->SetLocalPosition(Vector3(0, 0, 2));
    // With false the local (0, 0, 2) stays and the world position follows from it: two units along
    // A's forward give (5 + 2, 0, 0).
    c->transform()->SetParent(a->transform(), false);
    EXPECT_EQ(c->transform()->position(), Vector3(7, 0, 0));
    EXPECT_EQ(a->transform()->Find("C"), c->transform());
    EXPECT_EQ(GameObject::Find("A/C"), c);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(a->transform()->GetChild(0), c->transform());
    // A move of the parent changes the child's world pose and its change version.
    unsigned v = c->transform()->changeVersion();
    a->transform()->SetPosition(Vector3(0, 0, 0));
    EXPECT_NE(c->transform()->changeVersion(), v);
    EXPECT_EQ(c->transform()->position(), Vector3(2, 0, 0));
    // Deactivating the parent deactivates the child in the hierarchy only.
    a->SetActive(false);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("C"), nullptr);
}

TEST(SceneTest, SceneSwitchAtEndOfFrameKeepsSurvivors) {
    Engine engine;
    int built = 0;
    // The builder captures a local by reference, so it may only run while this test is still on
    // the stack; the Tick below does that.
    SceneManager::RegisterBuilder("Next", [&](Scene&) {
        ++built;
        GameObject::Create("NextRoot");
    });
    auto* keep = GameObject::Create("Keeper");
    Object::DontDestroyOnLoad(keep);
    auto* gone = GameObject::Create("Gone");
    // The handles are taken before the switch, because afterwards the raw pointer to the destroyed
    // object must not be used, while a Ref can still be asked whether its object exists.
    Ref<GameObject> goneRef(gone), keepRef(keep);
    SceneManager::LoadScene("Next");
    EXPECT_EQ(built, 0) << "the switch waits for the end of the frame";
    engine.Tick(0.016f);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(goneRef);
    EXPECT_TRUE(keepRef);
    EXPECT_NE(GameObject::Find("NextRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
    // The capture has to exist before the call whose error it should record.
    LogCapture log;
    SceneManager::LoadScene("NoSuchScene");
    EXPECT_TRUE(log.contains("NoSuchScene", LogLevel::Error));
}

}  // namespace
