/*
 * Checks short-lived visual effects on vehicles: an emission glow that fades and removes itself, a
 * squash of the body that springs back, and an emission rate passed down a particle hierarchy. The
 * first two are run by ticking a world at 60 frames a second and looking at colour and scale,
 * while the rate takes effect within the call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "race/vehicles/ElasticCollisionModifier.h"
#include "race/vehicles/IlluminatibleVehicle.h"
#include "race/vehicles/ParticlesUtils.h"

using engine::Vector3;

namespace {

TEST(HighlightTest, TheGlowFadesToBlackInAboutOneAndAThirdSecondsThenTheComponentGoes) {
    engine::Engine world;
    auto* model = engine::GameObject::Create("vehicle_Buggy");
    // A scale other than 1 shows whether the bounce keeps to the model's own size.
    model->transform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    auto* renderer = engine::GameObject::Create("Body_vis", model->transform())->AddComponent<engine::MeshRenderer>();
    // The material must be on the renderer before the glow is added, because the glow collects its
    // materials at that moment.
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("Paint"));
    auto* glow = model->AddComponent<IlluminatibleVehicle>();
    ASSERT_EQ(glow->_materials.size(), 1u);
    world.Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(glow->desireScale, 2.0f);
    // Taken now, since the glow component is gone by the time the colour is checked.
    const auto material = glow->_materials[0];

    int frames = 1;
    // The cap of 200 ends the loop if the component never removes itself; the frame check below
    // then fails.
    while (model->GetComponent<IlluminatibleVehicle>() != nullptr && frames < 200) {
        world.Tick(1.0f / 60.0f);
        ++frames;
    }
    // 1 / 0.75 s is 80 frames, plus the one ticked before the loop.
    EXPECT_NEAR(frames, 81, 2);  // 1 / 0.75 s at 60 fps
    EXPECT_EQ(material->GetColor("_EmissionColor"), engine::Color::black);
    EXPECT_GT(model->transform()->localScale().y, 1.5f);  // it bounced around its own scale, not towards 1
}

TEST(HighlightTest, TheSquashSpringSettlesTheBodyBackToItsRestScale) {
    engine::Engine world;
    auto* car = engine::GameObject::Create("vehicle_Test");
    auto* body = engine::GameObject::Create("Body", car->transform());
    auto* spring = car->AddComponent<ElasticCollisionModifier>();
    spring->OnCollisionEnter(engine::Collision{});  // no body: the hop is skipped, the squash is not
    EXPECT_FLOAT_EQ(spring->py, -0.075f);
    world.Tick(1.0f / 60.0f);
    // A squash flattens the body in y and widens it in x.
    EXPECT_LT(body->transform()->localScale().y, 1.0f);
    EXPECT_GT(body->transform()->localScale().x, 1.0f);
    // Ten seconds, enough for the swing to die down.
    for (int i = 0; i < 600; ++i) world.Tick(1.0f / 60.0f);
    EXPECT_NEAR(body->transform()->localScale().y, 1.0f, 1e-3f);
}

TEST(HighlightTest, EmissionRateReachesEverySystemBelow) {
    engine::Engine world;
    auto* root = engine::GameObject::Create("BoosterSpeedUpParticles");
    auto* top = root->AddComponent<engine::ParticleSystem>();
    auto* nested = engine::GameObject::Create("Sparks", root->transform())->AddComponent<engine::ParticleSystem>();
    ParticlesUtils::SetEmissionRate(top, 0.0f);
    EXPECT_EQ(top->emissionRate, 0.0f);
    EXPECT_EQ(nested->emissionRate, 0.0f);
    // A null system is accepted; the test only needs the call to return.
    ParticlesUtils::SetEmissionRate(nullptr, 5.0f);
}

}  // namespace
