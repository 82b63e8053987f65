/*
 * Covers material properties with their defaults, and the rule by which renderers share a material
 * until one of them asks for its own. Sharing is checked by comparing pointers, copying by
 * changing one colour and looking at the others.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"

using namespace engine;

namespace {

TEST(MaterialTest, PropertiesByNameWithDefaults) {
    Material m;
    EXPECT_EQ(m.color(), Color::white);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::black);
    EXPECT_FLOAT_EQ(m.GetFloat("_Saturation"), 1);
    EXPECT_FLOAT_EQ(m.GetFloat("_Blend"), 0);
    m.SetFloat("_EffectAmount", 0.25f);
    m.SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_FLOAT_EQ(m.GetFloat("_EffectAmount"), 0.25f);
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.5f, 0));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1, 1));
    EXPECT_TRUE(m.HasProperty("_TintColor"));
    EXPECT_FALSE(m.HasProperty("_Glossiness"));
    EXPECT_FALSE(m.isTransparent());
    m.SetShader("Particles/Additive");
    EXPECT_TRUE(m.isTransparent());
}

TEST(MaterialTest, RendererCopiesItsMaterialOnlyWhenAskedAndClonesShareUntilThen) {
    Engine engine;
    GameObject* a = makeCube("A", {0, 0, 0}, Color::red);
    GameObject* b = makeCube("B", {0, 0, 0}, Color::red);
    auto road = std::make_shared<Material>();
    road->SetName("RoadMaterial");
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    ra->SetSharedMaterial(road);
    rb->SetSharedMaterial(road);

    // The first material() call copies road and puts the copy in this renderer; later calls return
    // that same copy. Neither road nor the other renderer is touched.
    auto own = ra->material();
    EXPECT_NE(own, road);
    EXPECT_EQ(own->name(), "RoadMaterial (Instance)");
    EXPECT_EQ(ra->material(), own) << "made once";
    own->SetColor(Color::blue);
    EXPECT_EQ(road->color(), Color::white);
    EXPECT_EQ(rb->sharedMaterial(), road);

    // The clone starts out sharing own, not road, and does not count it as its own copy. Its first
    // material() call therefore copies again, starting from blue.
    GameObject* clone = Object::Instantiate(a);
    auto* rc = clone->GetComponent<MeshRenderer>();
    EXPECT_EQ(rc->sharedMaterial(), own);
    EXPECT_NE(rc->material(), own) << "the clone makes its own copy in turn";
    EXPECT_EQ(rc->material()->color(), Color::blue);

    road->SetColor(Color::green);
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::green);
}

}  // namespace
