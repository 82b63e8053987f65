/*
 * Steps particle systems through frames of fixed length and checks counts and play state against
 * the time that has passed. Emission, bursts, looping, stopping and the spread to child systems
 * are covered, as is the independence from the game's random sequence.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// The object stays inactive until the fields are set, so the component wakes with playOnAwake
// already decided.
ParticleSystem* makeSystem(bool playOnAwake = false) {
    GameObject* go = GameObject::Create("Dust");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->emissionRate = 10;
    ps->startLifetime = 1;
    go->SetActive(true);
    return ps;
}

TEST(ParticleSystemTest, EmitsAtItsRateAndParticlesDieOfAge) {
    Engine engine;
    ParticleSystem* ps = makeSystem();
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    // 5 frames of 0.1 s at 10 particles a second give 5, none of them yet as old as the lifetime
    // of 1 s.
    engine.RunFrames(5, 0.1f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped()) << "living particles finish their lives";
    // 61 frames of 1/60 s last just over 1 s, enough for the youngest particle to die.
    engine.RunFrames(61, 1.0f / 60);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystemTest, BurstsFireOncePerCycleAndShapeBoundsTheStart) {
    Engine engine;
    ParticleSystem* ps = makeSystem();
    ps->emissionRate = 0;
    ps->duration = 1;
    ps->startLifetime = 5;
    ps->startSpeed = 0;
    ps->shapeRadius = 2;
    // The burst at 0 fires within Play itself. After 40 frames (0.67 s) the second has added 7;
    // after 70 (1.17 s) the new cycle has added another 20, making 47. The lifetime of 5 s keeps
    // them all alive.
    ps->bursts = {{0, 20}, {0.5f, 7}};
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 20);
    engine.RunFrames(40, 1.0f / 60);
    EXPECT_EQ(ps->particleCount(), 27);
    engine.RunFrames(30, 1.0f / 60);  // into the second cycle
    EXPECT_EQ(ps->particleCount(), 47);
    Bounds b;
    ASSERT_TRUE(ps->GetWorldBounds(b));
    EXPECT_LE(b.extents.x, 2.0f + ps->startSize);

    ps->loop = false;
    // This brings the total to 130 frames, about 2.17 s, past the end of the second cycle.
    engine.RunFrames(60, 1.0f / 60);
    EXPECT_FALSE(ps->isPlaying()) << "a system that does not loop ends with its duration";
}

TEST(ParticleSystemTest, PlayingReachesChildrenAndLeavesTheGameRandomAlone) {
    Engine engine;
    ParticleSystem* parent = makeSystem();
    GameObject* child = GameObject::Create("Sparks", parent->transform());
    child->SetActive(false);
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    child->SetActive(true);
    Random::InitState(7);
    // The first value after seeding with 7. The seed is set again, so a single draw by the
    // particles would shift the sequence and change the value compared below.
    float expected = Random::value();
    Random::InitState(7);
    parent->Play();
    parent->Emit(50);
    engine.RunFrames(5, 1.0f / 60);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_EQ(Random::value(), expected);
    // With false the stop does not reach the children.
    parent->Stop(false);
    EXPECT_TRUE(sparks->isPlaying());
}

}  // namespace
