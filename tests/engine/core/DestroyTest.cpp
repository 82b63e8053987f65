/*
 * Checks when destroyed objects and components really go away, and what can still be seen of them
 * until then. Destroy marks its target at once, which hides it from lookups, but the target lives
 * until the end of the frame; DestroyImmediate does not wait for that. Ref handles are the probe
 * throughout: they read as absent once their target is gone. The parameterized part destroys
 * objects from inside updates, timed calls and event handlers, where the engine is still walking
 * its own lists.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {

class DestroyTest : public ::testing::Test {
protected:
    // The journal is static and outlives each test, so entries from an earlier one would satisfy
    // or break the searches here.
    void SetUp() override { Recorder::journal().clear(); }
    Engine engine;
};

TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesReadAbsent) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent->transform());
    auto* rec = addRecorder(child, "c");
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Recorder> recRef(rec);
    Ref<Transform> transformRef(child->transform());

    Object::Destroy(parent);
    // Still usable this frame, but no longer found by child queries.
    EXPECT_TRUE(parentRef);
    EXPECT_EQ(GameObject::Find("Parent"), nullptr);
    // Destroying the parent does not take its child out of the hierarchy, so the count stays 1
    // until the child is destroyed itself.
    EXPECT_EQ(parent->transform()->childCount(), 1);
    Object::Destroy(child);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(parent->transform()->Find("Child"), nullptr);

    engine.Tick(0.016f);
    // One tick ends the frame and clears the whole tree: the handles to the child, its recorder
    // and its transform go together with the parent's.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(parentRef.get(), nullptr);
    auto& j = Recorder::journal();
    EXPECT_NE(std::find(j.begin(), j.end(), "c.OnDisable"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "c.OnDestroy"), j.end());
    EXPECT_TRUE(engine.activeScene()->GetRootGameObjects().empty());
}

TEST_F(DestroyTest, DelayedDestroyWaitsScaledTime) {
    auto* go = GameObject::Create("Later");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    // 20 ticks of 0.02 s make 0.4 s, short of the 0.5 s delay; the 6 ticks after that bring it to
    // 0.52 s.
    for (int i = 0; i < 20; ++i) engine.Tick(0.02f);
    EXPECT_TRUE(ref);
    for (int i = 0; i < 6; ++i) engine.Tick(0.02f);
    EXPECT_FALSE(ref);
}

// Destroys a target (or itself) from the step named by `when`.
class Killer : public Component {
    ENGINE_COMPONENT(Killer)
public:
    Ref<GameObject> target;
    bool immediate = false;
    // Tells "no target was given" from "the target is already gone". Without it, a killer whose
    // target had died would fall through to destroying its own object.
    bool aimed = false;
    std::string when = "Update";
    int calls = 0;
    // Invoke finds the method by this text, so the name here and the one used in the test must
    // match.
    Killer() { RegisterMethod("killInvoker", &Killer::killInvoker); }
    void kill() {
        if (aimed && !target) return;
        ++calls;
        GameObject* t = aimed ? target.get() : gameObject();
        if (immediate) Object::DestroyImmediate(t); else Object::Destroy(t);
    }
    void Update() override {
        if (when == "Update") kill();
    }
    void killInvoker() { kill(); }
    void onEvent() { kill(); }
};

// One way of destroying: the step it happens in, at once or deferred, and whether each killer
// takes its own object or both aim at B. The text in when must be exactly "Update", "Invoke" or
// "Event", or neither killer ever fires.
struct DestroyCase {
    const char* name;
    const char* when;
    bool immediate;
    bool self;
};

class DestroyDuringDispatch : public DestroyTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyDuringDispatch, IsSafeAndTakesEffect) {
    const auto& p = GetParam();
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* victimRecorder = addRecorder(b, "victim");
    auto* killer = a->AddComponent<Killer>();
    killer->when = p.when;
    killer->immediate = p.immediate;
    if (!p.self) {
        killer->target = b;
        killer->aimed = true;
    }
    // A second killer after the first in the update list, aimed at the same target, must not double free.
    auto* killer2 = b->AddComponent<Killer>();
    killer2->when = p.when;
    killer2->immediate = p.immediate;
    if (!p.self) {
        killer2->target = b;
        killer2->aimed = true;
    }
    Ref<GameObject> aRef(a), bRef(b);
    Ref<Recorder> victim(victimRecorder);

    Event<> event;
    // Turned into a string so that the text is compared and not the two pointers.
    if (std::string(p.when) == "Event") {
        event.Add(killer, &Killer::onEvent);
        event.Add(killer2, &Killer::onEvent);
    }
    if (std::string(p.when) == "Invoke") {
        // The delay of 0.01 s falls inside the first tick of 0.02 s.
        killer->Invoke("killInvoker", 0.01f);
        killer2->Invoke("killInvoker", 0.01f);
    }
    // The first tick sets off the Update and Invoke cases; the event fires between frames and does
    // nothing when it has no handlers. The remaining ticks give deferred destruction a frame end
    // to happen at.
    engine.Tick(0.02f);
    event.Invoke();
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    if (p.self) {
        EXPECT_FALSE(aRef);
    } else {
        EXPECT_TRUE(aRef);
    }
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(victim);
    auto& j = Recorder::journal();
    // Exactly one, however many killers were aimed at B: more would mean it was torn down twice,
    // none that the step was skipped.
    EXPECT_EQ(std::count(j.begin(), j.end(), "victim.OnDestroy"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyDuringDispatch,
                         ::testing::Values(DestroyCase{"UpdateDeferred", "Update", false, false},
                                           DestroyCase{"UpdateImmediate", "Update", true, false},
                                           DestroyCase{"UpdateSelfImmediate", "Update", true, true},
                                           DestroyCase{"InvokeDeferred", "Invoke", false, false},
                                           DestroyCase{"InvokeSelfImmediate", "Invoke", true, true},
                                           DestroyCase{"EventImmediate", "Event", true, false},
                                           DestroyCase{"EventSelfImmediate", "Event", true, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class ChildWalker : public Component {
    ENGINE_COMPONENT(ChildWalker)
public:
    void OnDestroy() override {
        // Destroy steps may still read the rest of the tree.
        seen = transform()->parent() ? transform()->parent()->gameObject()->name() : "";
    }
    std::string seen;
    // Static because the component no longer exists when the test looks; the destructor copies the
    // name here as the last thing it does.
    static inline std::string last;
    ~ChildWalker() override { last = seen; }
};

TEST_F(DestroyTest, TreeTeardownLetsDestroyStepsReadTheirParent) {
    auto* root = GameObject::Create("Root");
    auto* kid = GameObject::Create("Kid", root->transform());
    kid->AddComponent<ChildWalker>();
    // No tick follows, so the child's destroy step and its destructor must both have run before
    // this returns.
    Object::DestroyImmediate(root);
    EXPECT_EQ(ChildWalker::last, "Root");
}

TEST_F(DestroyTest, DestroyedComponentLeavesItsObject) {
    auto* go = GameObject::Create("G");
    auto* r = addRecorder(go, "r");
    Ref<Recorder> ref(r);
    Object::Destroy(r);
    // Still alive until the end of the frame, but lookups and frame steps pass it by.
    EXPECT_TRUE(ref);
    // A lookup skips a component marked for destruction even though the handle above still reaches
    // it.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    engine.Tick(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

}  // namespace
