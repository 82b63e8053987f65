/*
 * Places cubes around cameras in a small engine with a null render backend and checks which
 * renderers count as visible, when their objects hear of it and how many are drawn. A test usually
 * sets up the scene, calls Tick so that the render module runs its pass, then reads isVisible(),
 * the events its probes recorded or the module's stats. The world bounds test is the exception: it
 * never ticks and asks the renderer directly. The log of SharedLogProbe is static and outlives a
 * test, so the tests that compare it clear it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/Light.h"
#include "engine/render/RenderModule.h"
#include "engine/render/null/NullRenderBackend.h"

using namespace engine;

namespace {

// Counts what a renderer's object is told; enabled or not, like the launcher that switches itself on when seen.
class VisibilityProbe : public Component {
    ENGINE_COMPONENT(VisibilityProbe)
public:
    std::vector<std::string> events;
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
};

class VisibilityTest : public ::testing::Test {
protected:
    void SetUp() override { engine_.AddModule(&module_); }
    // The engine was handed a plain pointer to a member of this fixture, so the module is taken
    // out while both still exist.
    void TearDown() override { engine_.RemoveModule(&module_); }
    Engine engine_;
    NullRenderBackend backend_;
    // Declared after backend_ because members are initialised in declaration order and the module
    // is built from the backend.
    RenderModule module_{backend_};
};

TEST_F(VisibilityTest, FrustumDecidesWhoIsSeen) {
    Camera* cam = makeCamera();
    cam->SetFieldOfView(60);
    cam->SetAspect(16.0f / 9.0f);
    // With a 60 degree vertical field of view, half the view's height at depth 10 is 10 * tan(30)
    // = 5.8, and half its width is 5.8 * 16 / 9 = 10.3. So x = 30 and y = 30 are well outside. The
    // size 4 cube at x = 12 has its centre outside too, but its left side is at x = 10 and reaches
    // into the view.
    struct Case {
        const char* name;
        Vector3 position;
        float size;
        bool visible;
    } cases[] = {
        {"in front", {0, 0, 10}, 1, true},
        {"behind", {0, 0, -10}, 1, false},
        {"beside", {30, 0, 10}, 1, false},
        {"above", {0, 30, 10}, 1, false},
        {"beyond far plane", {0, 0, 150}, 1, false},
        {"centre outside, corner inside", {12, 0, 10}, 4, true},
        {"around the camera", {0, 0, 0}, 2, true},
    };
    // Kept in the same order as cases, so index i names the same cube in both.
    std::vector<MeshRenderer*> renderers;
    for (auto& c : cases) renderers.push_back(makeCube(c.name, c.position, Color::white, c.size)->GetComponent<MeshRenderer>());
    engine_.Tick(1.0f / 60);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(renderers[i]->isVisible(), cases[i].visible) << cases[i].name;
}

TEST_F(VisibilityTest, ObjectIsToldWhenItEntersAndLeavesTheView) {
    makeCamera();
    GameObject* cube = makeCube("Cube", {0, 0, -10}, Color::white);
    auto* probe = cube->AddComponent<VisibilityProbe>();
    // The probe is off for the whole test, yet the events below are still expected: being told
    // does not depend on the component being enabled.
    probe->SetEnabled(false);
    engine_.Tick(1.0f / 60);
    // An object that starts out of view hears nothing. Only a change is reported, and not having
    // been seen yet is no change.
    EXPECT_TRUE(probe->events.empty());

    cube->transform()->SetPosition({0, 0, 10});
    engine_.Tick(1.0f / 60);
    // A second frame in view must add no second "visible".
    engine_.Tick(1.0f / 60);
    cube->transform()->SetPosition({0, 0, -10});
    engine_.Tick(1.0f / 60);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "invisible"}));
}

TEST_F(VisibilityTest, SwitchingTheRendererOffHidesIt) {
    makeCamera();
    GameObject* cube = makeCube("Cube", {0, 0, 10}, Color::white);
    auto* probe = cube->AddComponent<VisibilityProbe>();
    auto* r = cube->GetComponent<MeshRenderer>();
    engine_.Tick(1.0f / 60);
    // The cube stays in front of the camera, so the "invisible" that follows comes from the switch
    // alone.
    r->SetEnabled(false);
    engine_.Tick(1.0f / 60);
    EXPECT_FALSE(r->isVisible());
    r->SetEnabled(true);
    engine_.Tick(1.0f / 60);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST_F(VisibilityTest, AnyCameraAndItsLayersCount) {
    Camera* a = makeCamera("A");
    Camera* b = makeCamera("B");
    // B looks the opposite way from A, so each cube lies in front of exactly one camera.
    b->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    GameObject* front = makeCube("Front", {0, 0, 10}, Color::white);
    GameObject* back = makeCube("Back", {0, 0, -10}, Color::white);
    back->SetLayer(5);
    // Clears bit 5 and leaves the others set. B still faces the back cube but no longer takes its
    // layer, and A has it behind, so no camera sees it.
    b->SetCullingMask(~(1 << 5));
    engine_.Tick(1.0f / 60);
    EXPECT_TRUE(front->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_FALSE(back->GetComponent<MeshRenderer>()->isVisible());
    // A mask of -1 has every bit set, so layer 5 counts for B again. With A off, the front cube
    // has lost the one camera that faced it, and the two answers swap.
    b->SetCullingMask(-1);
    a->SetEnabled(false);
    engine_.Tick(1.0f / 60);
    EXPECT_FALSE(front->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_TRUE(back->GetComponent<MeshRenderer>()->isVisible());
}

// Destroys its own object from inside the callback, so the list of renderers shrinks while the
// pass is still telling them.
class SelfDestruct : public Component {
    ENGINE_COMPONENT(SelfDestruct)
public:
    void OnBecameVisible() override { Object::DestroyImmediate(gameObject()); }
};

TEST_F(VisibilityTest, HandlerThatDestroysItsObjectIsSafe) {
    makeCamera();
    makeCube("A", {0, 0, 10}, Color::white)->AddComponent<SelfDestruct>();
    // A second cube that does the same leaves the pass with someone still to tell after the first
    // is gone.
    makeCube("B", {1, 0, 10}, Color::white)->AddComponent<SelfDestruct>();
    engine_.Tick(1.0f / 60);
    // Another frame runs after the destruction, so an entry left behind for a destroyed renderer
    // would be touched here.
    engine_.Tick(1.0f / 60);
    EXPECT_EQ(Renderer::all().size(), 0u);
}

// Writes "<object> visible" / "<object> invisible" to one log for all objects, so the order across them shows.
class SharedLogProbe : public Component {
    ENGINE_COMPONENT(SharedLogProbe)
public:
    // A static inside the function gives all probes one log. It keeps its entries from test to
    // test until someone clears it.
    static std::vector<std::string>& log() {
        static std::vector<std::string> l;
        return l;
    }
    // Optional; calling an empty std::function throws, hence the check before the call. It runs
    // after the probe's own entry is written, so whatever it causes is logged later.
    std::function<void()> onVisible;
    void OnBecameVisible() override {
        log().push_back(gameObject()->name() + " visible");
        if (onVisible) onVisible();
    }
    void OnBecameInvisible() override { log().push_back(gameObject()->name() + " invisible"); }
};

TEST_F(VisibilityTest, LeaversAreToldInTheOrderTheyWereListedAfterThoseThatLeftTheView) {
    makeCamera();
    std::vector<GameObject*> cubes;
    for (const char* name : {"A", "B", "C", "D"}) {
        cubes.push_back(makeCube(name, {0, 0, 10}, Color::white));
        cubes.back()->AddComponent<SharedLogProbe>();
    }
    auto renderer = [&](int i) { return cubes[i]->GetComponent<MeshRenderer>(); };
    engine_.Tick(1.0f / 60);
    // Off and on again within a frame: nothing to tell, but A is now listed last (D, B, C, A).
    renderer(0)->SetEnabled(false);
    // Switching off takes A out of the list and switching on adds it at the end. D coming first
    // fits a removal that fills the gap with the last entry: A B C D becomes D B C, then D B C A.
    renderer(0)->SetEnabled(true);
    SharedLogProbe::log().clear();
    engine_.Tick(1.0f / 60);
    EXPECT_TRUE(SharedLogProbe::log().empty());

    // C stays listed and merely leaves the view, while A and D below drop out of the list
    // altogether. The two kinds of leaving are told separately.
    cubes[2]->transform()->SetPosition({0, 0, -10});
    cubes[0]->SetActive(false);
    // D is switched off after A but is expected to be told before it, because the order follows
    // the list and not the order of the calls.
    renderer(3)->SetEnabled(false);
    GameObject* e = makeCube("E", {0, 0, 10}, Color::white);
    e->AddComponent<SharedLogProbe>();
    engine_.Tick(1.0f / 60);
    // Three groups in turn: C, which left the view; D and A, which left the list; and E, which
    // came into view.
    EXPECT_EQ(SharedLogProbe::log(), (std::vector<std::string>{"C invisible", "D invisible", "A invisible", "E visible"}));

    SharedLogProbe::log().clear();
    // B was visible when destroyed, and the log expected below has no "B invisible": a destroyed
    // object is not told.
    Object::DestroyImmediate(cubes[1]);
    cubes[0]->SetActive(true);
    engine_.Tick(1.0f / 60);
    // E has been in view since the last frame, C is still behind the camera and D is still off, so
    // A is the only one with news.
    EXPECT_EQ(SharedLogProbe::log(), (std::vector<std::string>{"A visible"}));
    EXPECT_TRUE(e->GetComponent<MeshRenderer>()->isVisible());
}

// Both become visible in one frame; the first one's handler switches the second off before it is told.
TEST_F(VisibilityTest, HandlerSwitchingAnotherRendererOffStillSeesItToldBothWays) {
    makeCamera();
    GameObject* a = makeCube("A", {0, 0, 10}, Color::white);
    GameObject* b = makeCube("B", {1, 0, 10}, Color::white);
    // A comes first, so B's renderer goes off while B is still waiting to hear that it became
    // visible.
    a->AddComponent<SharedLogProbe>()->onVisible = [b] { b->GetComponent<MeshRenderer>()->SetEnabled(false); };
    b->AddComponent<SharedLogProbe>();
    SharedLogProbe::log().clear();
    engine_.Tick(1.0f / 60);
    engine_.Tick(1.0f / 60);
    // The extra frame shows that B's "invisible" is not repeated.
    engine_.Tick(1.0f / 60);
    // B hears "visible" although it is already off by then. Otherwise it would get an "invisible"
    // with no "visible" before it.
    EXPECT_EQ(SharedLogProbe::log(), (std::vector<std::string>{"A visible", "B visible", "B invisible"}));
}

// The world box is kept between passes; every change it depends on must show in the next one.
TEST_F(VisibilityTest, WorldBoundsFollowPoseAndMeshChanges) {
    // There is no camera and no tick in this test. GetWorldBounds is called straight after a
    // change, so a kept box has to be found out of date at that call.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* cube = makeCube("Cube", {0, 0, 0}, Color::white);
    cube->transform()->SetParent(parent->transform());
    cube->transform()->SetLocalPosition({1, 0, 0});
    auto* filter = cube->GetComponent<MeshFilter>();
    auto* r = cube->GetComponent<MeshRenderer>();
    // Worked out from the eight corners, independently of the renderer.
    auto expected = [&](Bounds& out) {
        const Mesh* m = filter->sharedMesh().get();
        // Without vertices there is no box. GetWorldBounds must report the same by returning
        // false.
        if (!m || m->vertexCount() == 0) return false;
        Vector3 lo = m->bounds().min(), hi = m->bounds().max();
        Vector3 first = cube->transform()->TransformPoint(lo);
        // Starts from a real corner, so that the origin does not end up in the box by accident.
        out.SetMinMax(first, first);
        // The three low bits of i choose the low or high side of x, y and z: i = 5 is hi.x, lo.y,
        // hi.z. Under a general rotation the two extreme corners alone would not span the box.
        for (int i = 0; i < 8; ++i)
            out.Encapsulate(cube->transform()->TransformPoint(
                {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
        return true;
    };
    // Edited in place by later steps while the filter holds it, so comparing mesh pointers would
    // not reveal those changes.
    auto other = std::make_shared<Mesh>("Other");
    // The steps build on one another and their order matters: the parent has to move before the
    // cube is taken off it, and the empty mesh has to be in the filter before it gets vertices.
    struct Step {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"first look", [] {}},
        {"nothing changed", [] {}},
        {"parent moved", [&] { parent->transform()->SetPosition({0, 5, 0}); }},
        {"parent moved twice", [&] {
             // Two changes with no read between them; the next box has to include both.
             parent->transform()->SetPosition({3, 0, 0});
             parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
         }},
        {"own scale", [&] { cube->transform()->SetLocalScale({2, 1, 1}); }},
        {"re-parented", [&] { cube->transform()->SetParent(nullptr); }},
        {"mesh swapped for an empty one", [&] { filter->SetSharedMesh(other); }},
        {"its vertices set", [&] { other->SetVertices({{0, 0, 0}, {2, 4, 6}}); }},
        {"its bounds set", [&] { other->SetBounds(Bounds({1, 1, 1}, {1, 1, 1})); }},
        {"its bounds recalculated", [&] { other->RecalculateBounds(); }},
        {"own copy of the mesh moved", [&] {
             auto copy = filter->mesh();
             copy->SetVertices({{-1, -1, -1}, {0, 0, 0}});
         }},
        {"mesh cleared", [&] { filter->mesh()->Clear(); }},
        {"no mesh", [&] { filter->SetSharedMesh(nullptr); }},
        {"cube again", [&] { filter->SetSharedMesh(Mesh::GetPrimitive(PrimitiveType::Cube)); }},
    };
    for (auto& step : steps) {
        step.change();
        Bounds want, got;
        bool drawn = expected(want);
        // Stops the test on a mismatch, because without agreement on whether there is a box the
        // comparison below means nothing.
        ASSERT_EQ(r->GetWorldBounds(got), drawn) << step.name;
        if (!drawn) continue;
        // Compared with a tolerance, since the two ways of working out the box may round
        // differently.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(got.center[axis], want.center[axis], 1e-4f) << step.name;
            EXPECT_NEAR(got.extents[axis], want.extents[axis], 1e-4f) << step.name;
        }
    }
}

TEST_F(VisibilityTest, RenderersSharingMeshAndMaterialAreOneDrawCall) {
    makeCamera();
    auto shared = std::make_shared<Material>("Standard");
    auto other = std::make_shared<Material>("Standard");
    for (int i = 0; i < 300; ++i) {
        // A grid of 20 columns and 15 rows: i = 299 lands at x = 19 - 10 = 9 and y = 14 - 7 = 7.
        // Cubes of 0.5 at a spacing of 1 do not overlap.
        GameObject* c = makeCube("Cube", {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 7, 30}, Color::white, 0.5f);
        // Every third cube takes the other material, 100 against 200. The two alternate in
        // creation order, so joining only neighbours would give far more than two draws.
        c->GetComponent<MeshRenderer>()->SetSharedMaterial(i % 3 ? shared : other);
    }
    engine_.Tick(1.0f / 60);
    // The materials are built from the same name but are separate objects, so they stay separate
    // draws.
    EXPECT_EQ(module_.stats().drawCalls, 2);
    EXPECT_EQ(module_.stats().triangles, 300 * 12);
}

}  // namespace

namespace {

// Drawing nothing, only renderers someone asks about are culled; the answers are those of a full pass.
TEST_F(VisibilityTest, WithoutDrawListsAskedAndHeardRenderersStillKnowWhetherTheyAreSeen) {
    // From here a renderer is followed because a component listens for it or because someone
    // called isVisible() on it, and the three cubes cover both ways.
    module_.SetDrawLists(false);
    makeCamera();
    GameObject* heard = makeCube("Heard", {0, 0, -10}, Color::white);
    auto* probe = heard->AddComponent<VisibilityProbe>();
    GameObject* asked = makeCube("Asked", {0, 0, 10}, Color::white);
    GameObject* later = makeCube("Later", {0, 0, -10}, Color::white);
    engine_.Tick(1.0f / 60);
    // First asked after a pass: answered for that pass at once.
    EXPECT_TRUE(asked->GetComponent<MeshRenderer>()->isVisible());
    // This first question also counts as asking, so the next pass has to keep the answer for this
    // cube up to date.
    EXPECT_FALSE(later->GetComponent<MeshRenderer>()->isVisible());
    heard->transform()->SetPosition({0, 0, 10});
    asked->transform()->SetPosition({0, 0, -10});
    // All three cubes have changed sides, so an answer left over from the first pass would be
    // wrong for each of them.
    later->transform()->SetPosition({0, 0, 10});
    engine_.Tick(1.0f / 60);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"visible"}));
    EXPECT_FALSE(asked->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_TRUE(later->GetComponent<MeshRenderer>()->isVisible());
    heard->transform()->SetPosition({0, 0, -10});
    engine_.Tick(1.0f / 60);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "invisible"}));
}

}  // namespace

namespace {

// Runs a callback when its object first comes into view: what a visibility handler may do before the draw.
class OnSeen : public Component {
    ENGINE_COMPONENT(OnSeen)
public:
    std::function<void()> action;
    void OnBecameVisible() override {
        if (action) action();
    }
};

// The draw and the shadow pass take what the frame's visibility pass found, and still draw what a visibility
// handler switched on or pointed the camera at in that same frame (they then test every renderer again).
TEST_F(VisibilityTest, TheDrawTakesTheVisibilityPassesListsUnlessAHandlerChangedTheScene) {
    // Nothing is the baseline. Switching the far one off and on disturbs the renderers but not the
    // picture; the last two change what has to be drawn.
    enum class Then { Nothing, SwitchAFarOneOnAndOff, SwitchOnAnother, TurnTheCameraAround };
    struct Drawn {
        int renderers, casters;
    };
    // Builds a new engine, backend and module for each case, so the counts of one run can be
    // compared with those of another.
    auto run = [](Then then) {
        Engine engine;
        NullRenderBackend backend;
        RenderModule module(backend);
        engine.AddModule(&module);
        Camera* cam = makeCamera();
        auto* light = GameObject::Create("Sun")->AddComponent<Light>();
        light->type = LightType::Directional;
        light->transform()->SetEulerAngles({50, 30, 0});
        for (float x : {-2.0f, 0.0f, 2.0f}) makeCube("Ahead", {x, 0, 10}, Color::white);
        // Seen but casting no shadow, which keeps the two counts from being the same set of cubes.
        makeCube("Ahead, no shadow", {4, 0, 10}, Color::white)->GetComponent<MeshRenderer>()->SetCastShadows(false);
        makeCube("Behind", {0, 0, -10}, Color::white);
        GameObject* off = makeCube("Switched on", {0, 1, 10}, Color::white);
        off->GetComponent<MeshRenderer>()->SetEnabled(false);
        GameObject* far = makeCube("Far away", {0, 0, 5000}, Color::white);
        GameObject* watcher = makeCube("Watcher", {0, -1, 10}, Color::white);
        // Off during the first frame, so that its handler cannot run before the scene has been
        // through one ordinary pass.
        watcher->GetComponent<MeshRenderer>()->SetEnabled(false);
        auto* onSeen = watcher->AddComponent<OnSeen>();
        switch (then) {
            case Then::Nothing: break;
            case Then::SwitchAFarOneOnAndOff:
                // Ends in the state it began in, and the cube is far out of view, so a full new
                // test must arrive at the baseline counts.
                onSeen->action = [far] {
                    far->GetComponent<MeshRenderer>()->SetEnabled(false);
                    far->GetComponent<MeshRenderer>()->SetEnabled(true);
                };
                break;
            case Then::SwitchOnAnother: onSeen->action = [off] { off->GetComponent<MeshRenderer>()->SetEnabled(true); }; break;
            case Then::TurnTheCameraAround: onSeen->action = [cam] { cam->transform()->SetEulerAngles({0, 180, 0}); }; break;
        }
        engine.Tick(1.0f / 60);
        // The watcher joins now and is seen, and its handler runs, in the next frame's pass.
        watcher->GetComponent<MeshRenderer>()->SetEnabled(true);
        engine.Tick(1.0f / 60);
        Drawn d{module.stats().visibleRenderers, module.stats().shadowCasters};
        // Locals are destroyed in reverse order, the module before the engine, so the engine has
        // to let go of it first.
        engine.RemoveModule(&module);
        return d;
    };
    const Drawn plain = run(Then::Nothing);
    EXPECT_EQ(plain.renderers, 5);  // the four ahead and the watcher
    // The three plain cubes ahead and the watcher make four. It is a lower bound because casters
    // outside the view, such as the cube behind, may count as well.
    EXPECT_GE(plain.casters, 4);
    const Drawn retested = run(Then::SwitchAFarOneOnAndOff);
    EXPECT_EQ(retested.renderers, plain.renderers);
    EXPECT_EQ(retested.casters, plain.casters);
    const Drawn switched = run(Then::SwitchOnAnother);
    EXPECT_EQ(switched.renderers, plain.renderers + 1);
    // The cube switched on in the handler has to reach the shadow pass of the same frame too, not
    // just the draw.
    EXPECT_EQ(switched.casters, plain.casters + 1);
    EXPECT_EQ(run(Then::TurnTheCameraAround).renderers, 1);  // the one behind
}

}  // namespace
