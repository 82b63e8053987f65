/*
 * Checks that asynchronous content requests finish in a later frame, with the right status and
 * without touching objects that have been destroyed meanwhile. A request returns a handle at once;
 * ticking the engine settles it and runs its callbacks. Assets and instances need one frame, a
 * scene needs two. A requester can be tied to a callback or to the request itself, and the two
 * behave differently when it is gone. Content comes from fixture folders, and the main-thread
 * queue is shared between tests.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/Addressables.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

class AddressablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue outlives a single test, so anything left in it would otherwise run in this
        // test's first frame.
        MainThreadQueue::Drain();
        UseContentFixture("good");
    }
    void TearDown() override {
        // The engine member still exists here, so the queue is emptied before it goes away.
        MainThreadQueue::Drain();
        Resources::ResetRoot();
    }
    void frame() { engine.Tick(1.0f / 60); }
    Engine engine;
};

TEST_F(AddressablesTest, CompletesInALaterFrameNeverInsideTheCall) {
    int calls = 0;
    auto op = Addressables::LoadAssetAsync<TextAsset>("Data/notes");
    op->Completed([&](AsyncOperationHandle&) { ++calls; });
    // The asset is there to be loaded, yet the handle must not report it before a frame has run.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_STREQ(op->statusName(), "None");
    frame();
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(calls, 1);
    EXPECT_STREQ(op->statusName(), "Succeeded");
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(op->result<TextAsset>()->text(), "Hello pit lane");

    // A callback added once it is done still waits for a later frame.
    op->Completed([&](AsyncOperationHandle&) { ++calls; });
    EXPECT_EQ(calls, 1);
    frame();
    EXPECT_EQ(calls, 2);
}

TEST_F(AddressablesTest, FailuresCarryTheStatusName) {
    struct Case {
        std::shared_ptr<AsyncOperationHandle> op;
        const char* error;
    };
    // All four requests are made before the one frame that settles them. The bad scene key fails
    // in that frame too, as it is refused before any scene is built.
    Case cases[] = {
        {Addressables::LoadAssetAsync<TextAsset>("Data/none"), "no TextAsset under key 'Data/none'"},
        {Addressables::LoadAssetAsync<TextAsset>("../secret"), "key '../secret' refused: '..' is not allowed"},
        {Addressables::InstantiateAsync("Vehicles/None", Vector3::zero, Quaternion::identity),
         "no template under key 'Vehicles/None'"},
        {Addressables::LoadSceneAsync("Garage"), "'Garage' is not a scene key (\"Scenes/\" + name)"},
    };
    frame();
    for (auto& c : cases) {
        EXPECT_STREQ(c.op->statusName(), "Failed") << c.op->key();
        EXPECT_EQ(c.op->error(), c.error);
        EXPECT_EQ(c.op->asset(), nullptr);
    }
}

TEST_F(AddressablesTest, ACompletionWhoseRequesterIsGoneIsDropped) {
    GameObject* requester = GameObject::Create("Requester");
    auto* component = requester->AddComponent<fixture::Probe>();
    GameObject* survivor = GameObject::Create("Survivor");
    std::vector<std::string> calls;
    auto op = Addressables::InstantiateAsync("Vehicles/Car", Vector3(1, 0, 0), Quaternion::identity);
    op->Completed([&](AsyncOperationHandle&) { calls.push_back("object"); }, requester);
    op->Completed([&](AsyncOperationHandle&) { calls.push_back("component"); }, component);
    op->Completed([&](AsyncOperationHandle&) { calls.push_back("survivor"); }, survivor);
    // The callbacks of the object and of its component are both dropped, since a component goes
    // with its object.
    Object::Destroy(requester);
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"survivor"}));
    // The request itself had no requester, so the car is still created; only the two callbacks are
    // lost.
    ASSERT_NE(op->gameObject(), nullptr);
    EXPECT_EQ(op->gameObject()->transform()->position(), Vector3(1, 0, 0));
}

TEST_F(AddressablesTest, ARequestWhoseRequesterIsGoneHasNoEffect) {
    GameObject* piece = GameObject::Create("Piece");
    auto* requester = piece->AddComponent<fixture::Probe>();
    int calls = 0;
    // Here the requester is given to the request as well, so its destruction cancels the work and
    // not just the callback.
    auto op = Addressables::InstantiateAsync("Vehicles/Car", Vector3::zero, Quaternion::identity, nullptr, requester);
    op->Completed([&](AsyncOperationHandle&) { ++calls; }, requester);
    Object::Destroy(piece);
    frame();
    EXPECT_STREQ(op->statusName(), "Failed");
    EXPECT_EQ(op->error(), "the requester was destroyed");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().empty()) << "nothing was created";
}

TEST_F(AddressablesTest, InstantiatesUnderAParentOrNotAtAll) {
    GameObject* piece = GameObject::Create("Piece");
    piece->transform()->SetPosition(Vector3(10, 0, 0));
    auto placed = Addressables::InstantiateAsync("Vehicles/Car", Vector3(10, 0, 5), Quaternion::identity, piece->transform());
    frame();
    ASSERT_NE(placed->gameObject(), nullptr);
    EXPECT_EQ(placed->gameObject()->transform()->parent(), piece->transform());
    // A local position would have put the car at (20, 0, 5), because the parent stands at (10, 0,
    // 0).
    EXPECT_EQ(placed->gameObject()->transform()->position(), Vector3(10, 0, 5)) << "position and rotation are world values";

    GameObject* gone = GameObject::Create("Gone");
    auto orphan = Addressables::InstantiateAsync("Vehicles/Car", Vector3::zero, Quaternion::identity, gone->transform());
    // Destroyed at once, so that the root count below no longer includes it. A deferred removal
    // during the frame could change the count and hide a car created without its parent.
    Object::DestroyImmediate(gone);
    size_t rootsBefore = SceneManager::GetActiveScene()->GetRootGameObjects().size();
    frame();
    EXPECT_STREQ(orphan->statusName(), "Failed");
    EXPECT_EQ(orphan->gameObject(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects().size(), rootsBefore);
}

TEST_F(AddressablesTest, SceneLoadSwitchesThenCompletes) {
    GameObject::Create("OldStuff");
    std::string seen;
    auto op = Addressables::LoadSceneAsync("Scenes/Track");
    op->Completed([&](AsyncOperationHandle& h) { seen = h.scene() ? h.scene()->name() : "(none)"; });
    frame();  // builds the scene and switches at the end of the frame
    // The new scene is already active after this frame, but the handle completes only in the next
    // one.
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Track");
    frame();
    EXPECT_STREQ(op->statusName(), "Succeeded");
    EXPECT_EQ(seen, "Track");
    // The first root comes from the loaded scene, so "OldStuff" was not carried over.
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects().front()->name(), "Start");
}

TEST_F(AddressablesTest, ABrokenSceneFailsAndTheCurrentSceneStays) {
    // Replaces the "good" content chosen in SetUp; TearDown resets the root either way.
    UseContentFixture("broken");
    GameObject::Create("Loader");
    LogCapture log;
    auto op = Addressables::LoadSceneAsync("Scenes/Dangling");
    frame();
    // Two frames, as many as a successful load needs, so a late switch would show up in the checks
    // below.
    frame();
    EXPECT_STREQ(op->statusName(), "Failed");
    // The scene is given up as a whole: not even the objects that could be built are added to the
    // current one.
    ASSERT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects().size(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects().front()->name(), "Loader");
    EXPECT_TRUE(log.contains("scenes/Dangling.json: Root/Car: Driver.target: no object at path 'Root/Garage/Door': 'Root' has no child 'Garage'",
                             LogLevel::Error));
}

TEST_F(AddressablesTest, ACompletionThatThrowsIsContained) {
    auto op = Addressables::LoadAssetAsync<TextAsset>("Data/notes");
    int after = 0;
    // Added first, so its exception would keep the second callback from running if it were not
    // caught for each callback separately.
    op->Completed([](AsyncOperationHandle&) { throw std::runtime_error("listener broke"); });
    op->Completed([&](AsyncOperationHandle&) { ++after; });
    // Callbacks run inside the frame, so capturing has to start before it.
    LogCapture log;
    frame();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.contains("listener broke", LogLevel::Exception));
}

}  // namespace
