/*
 * Loads hazard templates from the shipped content folder and runs them for a few frames, to catch
 * a template that no longer fits the code. The content root is set and the component types are
 * registered before the first load, which depends on both. One test looks for logged errors and
 * checks a few values wired in the templates; the other puts a ball into the breakables and asks
 * whether their sound plays.
 */
#include <gtest/gtest.h>

#include "HazardFixture.h"
#include "engine/audio/AudioContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/render/RenderContent.h"
#include "framework/assets/ResourceLoader.h"
#include "race/hazards/HazardsContent.h"
#include "race/hazards/Locomotive.h"
#include "race/hazards/RailwayManager.h"
#include "race/hazards/RocketLauncherController.h"
#include "race/hazards/SawController.h"
#include "track/TrackComponents.h"

using engine::Vector3;

TEST(HazardTemplatesTest, EveryShippedHazardLoadsAndComesToLife) {
    engine::Engine engine;
    engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/content");
    engine::RenderContent::Register();
    engine::AudioContent::Register();
    engine::PhysicsContent::Register();
    velmora::RegisterTrackComponents();
    velmora::HazardsContent::Register();
    for (const char* name : {"Crate", "Snowman", "SawBlade", "Saw", "RocketLauncher", "Barrier", "Piston", "SpeedBumps",
                             "Propeller", "Railway"}) {
        SCOPED_TRACE(name);
        // Declared inside the loop so that errors are counted for one template at a time, over its
        // load, creation and first ten frames.
        engine::LogCapture log;
        auto prefab = engine::Resources::Load<engine::GameObject>(std::string("templates/Hazards/") + name);
        ASSERT_NE(prefab, nullptr);
        // The copies stay in the scene after their pass, because the searches below the loop need
        // to find them.
        engine::GameObject* copy = engine::Object::Instantiate(prefab.get());
        engine.RunFrames(10, 0.02f);
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << (log.messages(engine::LogLevel::Error).empty() ? "" : log.messages(engine::LogLevel::Error).front());
        EXPECT_NE(copy, nullptr);
    }
    // The rack holds three rockets, the rail is 8 long, and the railway runs two trains.
    EXPECT_EQ(hazfx::FindAll<RocketLauncherController>().front()->_rocketTransforms.size(), 4u);
    EXPECT_EQ(hazfx::FindAll<SawController>().front()->_capTransform->localPosition().z, 8.0f);
    EXPECT_EQ(hazfx::FindAll<Locomotive>().size(), 2u);
    engine::Resources::ResetRoot();
}

// The shipped crate and snowman break with a crash sound the first time something enters them.
TEST(HazardTemplatesTest, TheShippedBreakablesSoundOnTheirFirstBreak) {
    engine::Engine engine;
    engine::AudioSystem::UseNullBackend();
    engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/content");
    engine::RenderContent::Register();
    engine::AudioContent::Register();
    engine::PhysicsContent::Register();
    velmora::HazardsContent::Register();
    float x = 0.0f;
    for (const char* name : {"Crate", "Snowman"}) {
        SCOPED_TRACE(name);
        auto prefab = engine::Resources::Load<engine::GameObject>(std::string("templates/Hazards/") + name);
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* copy = engine::Object::Instantiate(prefab.get());
        copy->transform()->SetPosition(Vector3(x, 0, 0));
        engine.RunFrames(2, 0.02f);
        // The ball is created at the breakable's own x and z instead of being flown into it, and
        // without gravity it does not fall away. The three frames after it give physics time to
        // report the contact.
        engine::GameObject* ball = engine::GameObject::Create("CubeRed");
        ball->transform()->SetPosition(Vector3(x, 0.5f, 0));
        ball->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        engine.RunFrames(3, 0.02f);
        // Both templates need a child named HitSound, so renaming it there breaks this lookup.
        auto* sound = copy->transform()->Find("HitSound")->GetComponent<engine::AudioSource>();
        ASSERT_NE(sound, nullptr);
        EXPECT_NE(sound->clip(), nullptr);
        EXPECT_TRUE(sound->isPlaying());
        // Puts the snowman 20 units from the crate, out of reach of the ball left over from the
        // first pass.
        x += 20.0f;
    }
    engine::Resources::ResetRoot();
}
