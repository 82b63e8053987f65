/*
 * Checks how surface materials and layer names behave, partly by direct calls and partly by
 * running the simulation. The scene tests build a local Engine, advance it with Steps at 0.02 s a
 * step, and judge friction or bounce by the velocity a body ends up with. In the sliding tests the
 * box settles for five steps before it gets a sideways velocity, so that landing does not disturb
 * the reading. The layer test needs no scene but works on a static name table, which it resets
 * before and after.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PhysicsTestSupport.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"

using namespace engine;
using namespace physics_test;

namespace {

TEST(MaterialTest, CombineModesPickTheStrongerRule) {
    using C = PhysicMaterialCombine;
    struct Case {
        C a, b;
        float expected;  // of 0.2 and 0.8
    };
    // The rows fix a ranking for materials that disagree: Average yields to Minimum, Minimum to
    // Multiply and Multiply to Maximum. Average with Multiply gives 0.2 * 0.8 = 0.16, not the mean
    // 0.5. The winning mode stands now first, now second, so argument order must not decide.
    const Case cases[] = {
        {C::Average, C::Average, 0.5f}, {C::Minimum, C::Average, 0.2f}, {C::Average, C::Multiply, 0.16f},
        {C::Maximum, C::Minimum, 0.8f}, {C::Multiply, C::Maximum, 0.8f}, {C::Minimum, C::Multiply, 0.16f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PhysicMaterial::Combine(0.2f, c.a, 0.8f, c.b), c.expected, 1e-6f)
            << static_cast<int>(c.a) << "/" << static_cast<int>(c.b);
}

TEST(MaterialTest, SwappingTheGroundMaterialReachesAContactAlreadySliding) {
    Engine engine;
    auto ice = std::make_shared<PhysicMaterial>("Ice");
    ice->SetDynamicFriction(0);
    ice->SetFrictionCombine(PhysicMaterialCombine::Minimum);
    auto rubber = std::make_shared<PhysicMaterial>("Rubber");
    rubber->SetDynamicFriction(1);
    rubber->SetFrictionCombine(PhysicMaterialCombine::Maximum);
    GameObject* ground = MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(200, 1, 200));
    ground->GetComponent<Collider>()->SetSharedMaterial(ice);
    // Flat, so that full grip stops it rather than tipping it over.
    Rigidbody* box = MakeBody("Box", Vector3(0, 0.25f, 0), Vector3(2, 0.5f, 2));
    box->SetSleepAllowed(false);
    Steps(5);
    box->SetVelocity(Vector3(5, 0, 0));
    Steps(25);
    EXPECT_NEAR(box->velocity().x, 5, 0.05f);  // ice: no grip at all
    // The swap happens while the box is touching the ground and sliding. A friction value kept
    // from the start of the contact would leave it moving at 5 m/s.
    ground->GetComponent<Collider>()->SetSharedMaterial(rubber);
    Steps(50);
    EXPECT_NEAR(box->velocity().x, 0, 0.05f);
}

TEST(MaterialTest, BouncinessMakesABallBounce) {
    for (float bounce : {0.0f, 1.0f}) {
        Engine engine;
        auto m = std::make_shared<PhysicMaterial>();
        m->SetBounciness(bounce);
        // Maximum outranks the other modes, so the ball's bounciness can win over a ground that
        // was given no material.
        m->SetBounceCombine(PhysicMaterialCombine::Maximum);
        MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition(Vector3(0, 3, 0));
        ball->AddComponent<SphereCollider>()->SetSharedMaterial(m);
        auto* rb = ball->AddComponent<Rigidbody>();
        float best = -100;
        Steps(40);  // past the first landing
        // The peak over 60 steps (1.2 s) is kept because one reading could fall on the ball's way
        // down.
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            best = std::max(best, rb->velocity().y);
        }
        if (bounce > 0) EXPECT_GT(best, 4.0f);
        else EXPECT_LT(best, 0.5f);
    }
}

TEST(MaterialTest, BoxSlidesAcrossTheSeamsOfAFlatMesh) {
    Engine engine;
    // A strip of 20 quads, two triangles each, facing up.
    std::vector<Vector3> v;
    std::vector<int> idx;
    for (int i = 0; i <= 20; ++i) {
        v.push_back(Vector3(i * 1.0f - 10, 0, -2));
        v.push_back(Vector3(i * 1.0f - 10, 0, 2));
    }
    for (int i = 0; i < 20; ++i) {
        int a = 2 * i;
        // Corner order decides which way a triangle faces. For i = 0 the edges from vertex 0 to 1
        // and 0 to 2 are (0, 0, 4) and (1, 0, 0), whose cross product (0, 4, 0) points up.
        idx.insert(idx.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    GameObject* road = GameObject::Create("Road");
    road->AddComponent<MeshCollider>()->SetMesh(v, idx);
    auto ice = std::make_shared<PhysicMaterial>();
    ice->SetDynamicFriction(0);
    ice->SetFrictionCombine(PhysicMaterialCombine::Minimum);
    road->GetComponent<Collider>()->SetSharedMaterial(ice);
    Rigidbody* box = MakeBody("Box", Vector3(-8, 0.25f, 0), Vector3(0.5f, 0.5f, 0.5f));
    auto* log = box->gameObject()->AddComponent<ContactLog>();
    Steps(5);
    // At 6 m/s, 100 steps of 0.02 s cover 12 m, from x = -8 to about 4, which is why the test asks
    // for more than 3.9.
    box->SetVelocity(Vector3(6, 0, 0));
    float maxUp = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        maxUp = std::max(maxUp, box->velocity().y);
    }
    // Left to itself, each seam kicks the box up at over 1 m/s and brakes it.
    EXPECT_GT(box->transform()->position().x, 3.9f);
    EXPECT_LT(maxUp, 0.5f);
    // Losing and regaining the road at a seam would log a second Enter.
    EXPECT_EQ(log->count("Enter:Road"), 1);
}

TEST(LayerMaskTest, NamesAndMasks) {
    LayerMask::ResetLayerNames();
    LayerMask::SetLayerName(8, "Car");
    LayerMask::SetLayerName(9, "Track");
    EXPECT_EQ(LayerMask::NameToLayer("Car"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Track");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit, so the mask is 256 | 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Car", "Track", "Nope"}), (1 << 8) | (1 << 9));
    LayerMask::SetLayerName(8, "");
    EXPECT_EQ(LayerMask::NameToLayer("Car"), -1);
    // Layers are mask bits 0 to 31, so naming layer 32 has no effect.
    LayerMask::SetLayerName(32, "Out");
    EXPECT_EQ(LayerMask::NameToLayer("Out"), -1);
    LayerMask::ResetLayerNames();
}

}  // namespace
