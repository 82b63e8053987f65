/*
 * Checks the order in which components get their steps: creation, enable, start, fixed update,
 * update and late update. Recorder components write "label.Step" lines to a shared journal, and
 * the tests compare it with the expected sequence after ticking the engine or switching objects on
 * and off. A scene being built holds creation back until its tree is complete, whereas on a live
 * object creation and enable run before the call returns. Start waits for a later tick in both
 * cases.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Keeps the entries that end with the suffix, in their order: ".Start" picks "a.Start" out of
// "a.Awake", "a.Start". The length check comes first because the subtraction would wrap around for
// an entry shorter than the suffix.
std::vector<std::string> stepsOf(const std::vector<std::string>& j, const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& s : j)
        if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(s);
    return out;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::journal().clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, LoadedSceneRunsEveryCreationStepBeforeAnyStart) {
    SceneManager::RegisterBuilder("LifecycleScene", [](Scene&) {
        auto* a = GameObject::Create("A");
        // Fields are set after AddComponent while the scene builds, so creation must wait for the whole tree.
        addRecorder(a, "a");
        auto* b = GameObject::Create("B", a->transform());
        addRecorder(b, "b");
        auto* hidden = GameObject::Create("Hidden");
        // Switched off before the recorder is added, so that no step of it runs until the test
        // activates it.
        hidden->SetActive(false);
        addRecorder(hidden, "hidden");
    });
    engine.switchSceneNow("LifecycleScene");
    engine.Tick(1.0f / 60);
    auto& j = Recorder::journal();
    // Awake and OnEnable run as a pair for each object, parent before child, and no Start comes
    // until all pairs are done.
    std::vector<std::string> expectedHead = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"};
    ASSERT_GE(j.size(), expectedHead.size());
    EXPECT_EQ(std::vector<std::string>(j.begin(), j.begin() + 6), expectedHead);
    // Searching backwards from position 0 matches only at the beginning, so this tests for a
    // prefix.
    for (auto& s : j) EXPECT_EQ(s.rfind("hidden", 0), std::string::npos) << s;

    Recorder::journal().clear();
    GameObject::Find("A");  // still there
    auto roots = engine.activeScene()->GetRootGameObjects();
    // B is a child of A and not a root, which leaves Hidden as the second of two.
    GameObject* hidden = roots[1];
    ASSERT_EQ(hidden->name(), "Hidden");
    hidden->SetActive(true);
    // Activation runs creation and enable synchronously; Start waits for the next frame.
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
    engine.Tick(1.0f / 60);
    EXPECT_EQ(stepsOf(Recorder::journal(), ".Start"), std::vector<std::string>{"hidden.Start"});
}

TEST_F(LifecycleTest, AddComponentAndInstantiateFinishCreationBeforeReturning) {
    auto* go = GameObject::Create("Live");
    auto* r = addRecorder(go, "x");
    // The question mark shows that both steps ran inside AddComponent, before the label was set.
    // In the scene test the labels are already in place, because creation waits there.
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    r->label = "x";

    auto tmpl = GameObject::CreateDetached("Template");
    auto* tr = tmpl->AddComponent<Recorder>();
    tr->label = "t";
    EXPECT_EQ(Recorder::journal().size(), 2u) << "a template runs no steps";

    Recorder::journal().clear();
    GameObject* clone = Object::Instantiate(tmpl.get());
    EXPECT_EQ(clone->name(), "Template(Clone)");
    // The clone has the template's label by the time its Awake runs, so fields are copied before
    // any step.
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    EXPECT_NE(clone->GetComponent<Recorder>(), tr);
}

// Creates an object with a recorder from inside its own Start, while the engine is working through
// the pending starts.
class Spawner : public Component {
    ENGINE_COMPONENT(Spawner)
public:
    void Start() override {
        Recorder::journal().push_back("spawner.Start");
        auto* child = GameObject::Create("Spawned");
        addRecorder(child, "spawned");
    }
};

TEST_F(LifecycleTest, ComponentAddedDuringStartGetsItsStartBeforeTheFirstFrame) {
    auto* go = GameObject::Create("S");
    go->AddComponent<Spawner>();
    engine.Tick(1.0f / 60);
    auto& j = Recorder::journal();
    // Position of an entry in the journal; a missing one gives the journal's size, which is what
    // the assertion below rules out.
    auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    ASSERT_NE(pos("spawned.Start"), static_cast<long>(j.size()));
    EXPECT_LT(pos("spawner.Start"), pos("spawned.Start"));
    EXPECT_LT(pos("spawned.Start"), pos("spawned.Update"));
}

// On enable it fills a child of its own with a clone of an inactive template, as the garage's stat bars do.
class Builder : public Component {
    ENGINE_COMPONENT(Builder)
public:
    std::shared_ptr<GameObject> segment;
    bool builtUnderActiveChild = false;
    void OnEnable() override {
        // Used without a check, so the object needs a child named Bar before it is enabled.
        Transform* bar = transform()->Find("Bar");
        // Read during the parent's enable step, this is true only if the children were switched on
        // before any step ran.
        builtUnderActiveChild = bar->gameObject()->activeInHierarchy();
        GameObject* made = Object::Instantiate(segment.get(), bar);
        // The clone starts inactive like its template, so its creation and enable steps run inside
        // this call, ahead of the journal entry that follows.
        made->SetActive(true);
        Recorder::journal().push_back(made->GetComponent<Recorder>()->label + (made->activeInHierarchy() ? ".shown" : ".hidden"));
    }
};

TEST_F(LifecycleTest, ActivationSwitchesTheWholeTreeOnBeforeItsStepsRun) {
    auto* page = GameObject::Create("Page");
    page->SetActive(false);
    GameObject::Create("Bar", page->transform());
    auto segment = GameObject::CreateDetached("Segment");
    segment->AddComponent<Recorder>()->label = "segment";
    segment->SetActiveSelfDetached(false);
    // The page is still off, so adding the component does not run OnEnable and there is time to
    // set the segment it clones.
    auto* builder = page->AddComponent<Builder>();
    builder->segment = segment;
    page->SetActive(true);
    // The clone made in the page's enable step is on at once and has had its creation step when it returns.
    EXPECT_TRUE(builder->builtUnderActiveChild);
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"segment.Awake", "segment.OnEnable", "segment.shown"}));
    // A second showing builds again, under a child switched on with the page.
    Recorder::journal().clear();
    page->SetActive(false);
    page->SetActive(true);
    // The clone from the first showing is still under Bar and is enabled again, but only the newly
    // built one writes a ".shown" entry.
    EXPECT_EQ(stepsOf(Recorder::journal(), ".shown").size(), 1u);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameStepsButDeactivationSendsDisable) {
    auto* go = GameObject::Create("D");
    auto* r = addRecorder(go, "d");
    engine.Tick(0.02f);
    Recorder::journal().clear();
    r->SetEnabled(false);
    engine.Tick(0.02f);
    EXPECT_EQ(Recorder::journal(), std::vector<std::string>{"d.OnDisable"});
    Recorder::journal().clear();
    r->SetEnabled(true);
    go->SetActive(false);
    // No tick in between: both switches send their step at once, and deactivating the object
    // reaches the component although its own enabled flag stays set.
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"d.OnEnable", "d.OnDisable"}));
}

TEST_F(LifecycleTest, FramePhasesRunInOrderWithWholePhysicsSteps) {
    auto* go = GameObject::Create("P");
    addRecorder(go, "p");
    Time::SetFixedDeltaTime(0.02f);
    // A tick of zero length gets creation and Start out of the way, so the journal cleared next
    // holds only frame steps.
    engine.Tick(0.0f);  // creation and start
    Recorder::journal().clear();
    for (int i = 0; i < 50; ++i) engine.Tick(0.02f);
    auto fixed = stepsOf(Recorder::journal(), "FixedUpdate");
    EXPECT_EQ(fixed.size(), 50u) << "one second of 0.02 s frames is exactly 50 physics steps";
    Recorder::journal().clear();
    engine.Tick(0.05f);
    // 0.05 s holds two whole steps of 0.02 s and leaves 0.01 s over. Both physics steps come
    // before the single Update, and LateUpdate is last.
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"p.FixedUpdate", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    Time::SetTimeScale(0);
    Recorder::journal().clear();
    // With the time scale at 0, a tick of 0.05 s adds no scaled time, so no physics step falls
    // due.
    engine.Tick(0.05f);
    EXPECT_EQ(stepsOf(Recorder::journal(), "FixedUpdate").size(), 0u);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}

class Thrower : public Component {
    ENGINE_COMPONENT(Thrower)
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number shows how often the engine called in, not how
        // often the step finished.
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndEndsOnlyThatCallback) {
    LogCapture log;
    auto* go = GameObject::Create("T");
    auto* t = go->AddComponent<Thrower>();
    auto* r = addRecorder(go, "after");
    engine.Tick(0.016f);
    engine.Tick(0.016f);
    // Two calls in two frames: an exception does not disable the component. The recorder behind it
    // on the same object also gets both of its updates.
    EXPECT_EQ(t->updates, 2);
    EXPECT_TRUE(log.contains("boom", LogLevel::Exception));
    EXPECT_EQ(stepsOf(Recorder::journal(), ".Update").size(), 2u);
    (void)r;
}

}  // namespace
