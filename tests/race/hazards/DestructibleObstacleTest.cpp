/*
 * Checks an obstacle that swaps its solid model for broken pieces when something enters its
 * trigger, and becomes whole again when it is disabled. MakeCrate builds the object tree the
 * component works on, with or without a sound source. The first test breaks it through physics;
 * the others call explode directly, which needs no collision and lets them look at the reset and
 * the sound alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "HazardFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "race/hazards/DestructibleObstacle.h"

using engine::Vector3;

namespace {

// The pointers do not own the objects. A null sound means the crate was built without a HitSound
// child.
struct Crate {
    engine::GameObject* root;
    DestructibleObstacle* obstacle;
    engine::GameObject* solid;
    engine::GameObject* broken;
    std::vector<engine::GameObject*> pieces;
    engine::AudioSource* sound = nullptr;
};

Crate MakeCrate(const Vector3& at, bool withSound) {
    Crate c;
    // The whole tree, the component and its clips are put together inside one batch, so new parts
    // belong before EndCreationBatch.
    engine::Engine::current().BeginCreationBatch();
    c.root = engine::GameObject::Create("Crate");
    c.root->transform()->SetPosition(at);
    auto* trigger = c.root->AddComponent<engine::BoxCollider>();
    trigger->SetSize(Vector3(2, 2, 2));
    // A box of 2 on each side around the root. It senses what enters without blocking it, and
    // breaking the crate turns it off.
    trigger->SetIsTrigger(true);
    c.solid = hazfx::Child(c.root, "Solid");
    c.broken = hazfx::Child(c.root, "Broken");
    for (int k = 0; k < 3; ++k) {
        // The pieces stand at x = 0, 0.5 and 1.0, at height 0.5. The reset test repeats this
        // formula, so change both together.
        engine::GameObject* piece = hazfx::Child(c.broken, "Piece", Vector3(0.5f * k, 0.5f, 0));
        piece->AddComponent<engine::Rigidbody>()->SetMass(0.3f);
        piece->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.4f, 0.4f, 0.4f));
        c.pieces.push_back(piece);
    }
    if (withSound) c.sound = hazfx::Child(c.root, "HitSound")->AddComponent<engine::AudioSource>();
    c.obstacle = c.root->AddComponent<DestructibleObstacle>();
    // Two clips of silence, 441 samples at 44100 per second or 0.01 s, told apart by pointer.
    c.obstacle->hits = {engine::AudioClip::Create("crash_a", std::vector<short>(441, 0), 1, 44100),
                          engine::AudioClip::Create("crash_b", std::vector<short>(441, 0), 1, 44100)};
    engine::Engine::current().EndCreationBatch();
    return c;
}

engine::GameObject* Ball(const std::string& name, const Vector3& at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    // Without gravity the ball stays where it is placed, inside the trigger.
    rb->SetUseGravity(false);
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    return go;
}

}  // namespace

TEST(DestructibleObstacleTest, AnythingEnteringTheTriggerBreaksItOnce) {
    engine::Engine engine;
    // Starts 20 away from the row of crates, so it touches none until its own case moves it.
    carrig::Rig car = hazfx::SensorCar("Breaker", Vector3(0, 0, -20));
    struct Case {
        const char* what;
        std::function<void(const Vector3&)> enter;
    } cases[] = {
        {"car", [&](const Vector3& at) { car.root->transform()->SetPosition(at); }},
        {"rocket", [&](const Vector3& at) { hazfx::Kinematic(engine::GameObject::Create("Rocket"))->MovePosition(at); }},
        {"debris cube", [&](const Vector3& at) { Ball("CubeRed", at); }},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crate crate = MakeCrate(Vector3(x, 0, 0), true);
        // Shows that the crate is whole before anything enters, so the change below comes from the
        // entry.
        engine.RunFrames(2, 0.02f);
        EXPECT_TRUE(crate.solid->activeSelf());
        EXPECT_FALSE(crate.broken->activeSelf());
        c.enter(Vector3(x, 0.5f, 0));
        // Leaves the physics a few steps to notice the overlap, as the rocket is moved through its
        // body and the ball has just been created.
        engine.RunFrames(3, 0.02f);
        EXPECT_FALSE(crate.solid->activeSelf());
        EXPECT_TRUE(crate.broken->activeSelf());
        EXPECT_FALSE(crate.root->GetComponent<engine::BoxCollider>()->enabled());
        // Either clip is accepted, because the test does not depend on which one is picked.
        EXPECT_TRUE(crate.sound->clip() == crate.obstacle->hits[0] || crate.sound->clip() == crate.obstacle->hits[1]);
        // The next crate stands 20 further along, out of reach of whatever broke this one.
        x += 20.0f;
    }
}

TEST(DestructibleObstacleTest, DisablingMakesItWholeWithPiecesAtRestAndItBreaksSilentlyNextTime) {
    engine::Engine engine;
    Crate crate = MakeCrate(Vector3(0, 5, 0), true);
    crate.obstacle->explode();
    EXPECT_EQ(crate.pieces.size(), 3u);
    // One stored entry per piece, which matches the three pieces that the reset puts back.
    ASSERT_EQ(crate.obstacle->_particleDataList.size(), 3u);
    // 0.6 s of falling. The second piece starts at 5 + 0.5 = 5.5, so a height below 5.0 shows that
    // it has really moved before the reset is tested.
    engine.RunFrames(30, 0.02f);  // the pieces fall
    EXPECT_LT(crate.pieces[1]->transform()->position().y, 5.0f);
    auto clip = crate.sound->clip();

    // Switching the root off and on is the reset: model, trigger, piece positions, rotations and
    // speeds must all return to the start.
    crate.root->SetActive(false);
    crate.root->SetActive(true);
    EXPECT_TRUE(crate.solid->activeSelf());
    EXPECT_FALSE(crate.broken->activeSelf());
    EXPECT_TRUE(crate.root->GetComponent<engine::BoxCollider>()->enabled());
    for (size_t k = 0; k < crate.pieces.size(); ++k) {
        engine::Transform* t = crate.pieces[k]->transform();
        EXPECT_EQ(t->localPosition(), Vector3(0.5f * k, 0.5f, 0));
        EXPECT_EQ(t->localRotation(), engine::Quaternion::identity);
        EXPECT_EQ(crate.pieces[k]->GetComponent<engine::Rigidbody>()->velocity(), Vector3::zero);
    }
    // The clip chosen on the first break stays, and nothing plays again.
    crate.sound->Stop();
    // The source was stopped just before, so if it is playing afterwards, this second break
    // started it.
    crate.obstacle->explode();
    EXPECT_EQ(crate.sound->clip(), clip);
    EXPECT_FALSE(crate.sound->isPlaying());
}

TEST(DestructibleObstacleTest, WithoutHitSoundOrClipsItStillBreaks) {
    engine::Engine engine;
    Crate mute = MakeCrate(Vector3(0, 0, 0), false);
    mute.obstacle->explode();
    EXPECT_TRUE(mute.broken->activeSelf());
    Crate clipless = MakeCrate(Vector3(10, 0, 0), true);
    // The source exists but has nothing to choose from: the crate breaks, the clip stays null and
    // a message names the object.
    clipless.obstacle->hits.clear();
    // Created before explode, so that the message is caught.
    engine::LogCapture log;
    clipless.obstacle->explode();
    EXPECT_TRUE(clipless.broken->activeSelf());
    EXPECT_EQ(clipless.sound->clip(), nullptr);
    EXPECT_TRUE(log.contains("DestructibleObstacle 'Crate' has no hit clips."));
}
