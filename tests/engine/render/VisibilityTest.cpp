#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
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
    void TearDown() override { engine_.RemoveModule(&module_); }
    Engine engine_;
    NullRenderBackend backend_;
    RenderModule module_{backend_};
};

TEST_F(VisibilityTest, FrustumDecidesWhoIsSeen) {
    Camera* cam = makeCamera();
    cam->SetFieldOfView(60);
    cam->SetAspect(16.0f / 9.0f);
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
    std::vector<MeshRenderer*> renderers;
    for (auto& c : cases) renderers.push_back(makeCube(c.name, c.position, Color::white, c.size)->GetComponent<MeshRenderer>());
    engine_.Tick(1.0f / 60);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(renderers[i]->isVisible(), cases[i].visible) << cases[i].name;
}

TEST_F(VisibilityTest, ObjectIsToldWhenItEntersAndLeavesTheView) {
    makeCamera();
    GameObject* cube = makeCube("Cube", {0, 0, -10}, Color::white);
    auto* probe = cube->AddComponent<VisibilityProbe>();
    probe->SetEnabled(false);
    engine_.Tick(1.0f / 60);
    EXPECT_TRUE(probe->events.empty());

    cube->transform()->SetPosition({0, 0, 10});
    engine_.Tick(1.0f / 60);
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
    b->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    GameObject* front = makeCube("Front", {0, 0, 10}, Color::white);
    GameObject* back = makeCube("Back", {0, 0, -10}, Color::white);
    back->SetLayer(5);
    b->SetCullingMask(~(1 << 5));
    engine_.Tick(1.0f / 60);
    EXPECT_TRUE(front->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_FALSE(back->GetComponent<MeshRenderer>()->isVisible());
    b->SetCullingMask(-1);
    a->SetEnabled(false);
    engine_.Tick(1.0f / 60);
    EXPECT_FALSE(front->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_TRUE(back->GetComponent<MeshRenderer>()->isVisible());
}

class SelfDestruct : public Component {
    ENGINE_COMPONENT(SelfDestruct)
public:
    void OnBecameVisible() override { Object::DestroyImmediate(gameObject()); }
};

TEST_F(VisibilityTest, HandlerThatDestroysItsObjectIsSafe) {
    makeCamera();
    makeCube("A", {0, 0, 10}, Color::white)->AddComponent<SelfDestruct>();
    makeCube("B", {1, 0, 10}, Color::white)->AddComponent<SelfDestruct>();
    engine_.Tick(1.0f / 60);
    engine_.Tick(1.0f / 60);
    EXPECT_EQ(Renderer::all().size(), 0u);
}

TEST_F(VisibilityTest, RenderersSharingMeshAndMaterialAreOneDrawCall) {
    makeCamera();
    auto shared = std::make_shared<Material>("Standard");
    auto other = std::make_shared<Material>("Standard");
    for (int i = 0; i < 300; ++i) {
        GameObject* c = makeCube("Cube", {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 7, 30}, Color::white, 0.5f);
        c->GetComponent<MeshRenderer>()->SetSharedMaterial(i % 3 ? shared : other);
    }
    engine_.Tick(1.0f / 60);
    EXPECT_EQ(module_.stats().drawCalls, 2);
    EXPECT_EQ(module_.stats().triangles, 300 * 12);
}

}  // namespace
