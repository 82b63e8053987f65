/*
 * Checks asset loading against a fixture folder, on an engine that each test gets anew. One test
 * covers the synchronous loader, whose cache is seen through repeated calls and the count of
 * warnings. The other queues asynchronous requests and then runs frames, so that completions and
 * failures can arrive before they are checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/assets/ResourceLoader.h"

using velmora::AssetsHelper;
using velmora::ResourceLoader;

namespace {
class AssetLoadingTest : public ::testing::Test {
protected:
    // The resource root is shared by the process, so TearDown puts it back for tests that run
    // later.
    void SetUp() override {
        engine::Resources::SetRoot(std::string(VELMORA_FIXTURES) + "/framework");
    }
    void TearDown() override { engine::Resources::ResetRoot(); }
    engine::Engine engine;
};
}  // namespace

TEST_F(AssetLoadingTest, LoadResCachesHitsAndMisses) {
    engine::LogCapture log;
    auto first = ResourceLoader::LoadRes<engine::TextAsset>("data/sample");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "sample text\n");
    // Compares pointers, not text: the second load must return the very same asset.
    EXPECT_EQ(ResourceLoader::LoadRes<engine::TextAsset>("data/sample"), first);

    EXPECT_EQ(ResourceLoader::LoadRes<engine::TextAsset>("data/none"), nullptr);
    EXPECT_EQ(ResourceLoader::LoadRes<engine::TextAsset>("data/none"), nullptr);
    // Two failed loads but one warning: the miss itself is cached, so the second call stays quiet.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("'data/none' does not exist.", engine::LogLevel::Warning));

    // Asking for a known path as another type throws; a null result is kept for a path that does
    // not exist.
    EXPECT_THROW(ResourceLoader::LoadRes<engine::GameObject>("data/sample"), std::runtime_error);

    // Clearing forgets misses as well, so the same path warns again and the total goes from 1 to
    // 2.
    ResourceLoader::Clear();
    EXPECT_EQ(ResourceLoader::LoadRes<engine::TextAsset>("data/none"), nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
}

TEST_F(AssetLoadingTest, AddressableCompletionsAndFailures) {
    engine::LogCapture log;
    std::string loaded;
    AssetsHelper::LoadAssetAsync<engine::TextAsset>(
        "data/sample", [&](std::shared_ptr<engine::TextAsset> asset) { loaded = asset ? asset->text() : "null"; });

    // The requester is destroyed before a frame has run, so its callback must be dropped even
    // though the asset exists.
    auto* requester = engine::GameObject::Create("Requester");
    bool lateCalled = false;
    AssetsHelper::LoadAssetAsync<engine::TextAsset>(
        "data/sample", [&](std::shared_ptr<engine::TextAsset>) { lateCalled = true; }, requester);
    engine::Object::DestroyImmediate(requester);

    // A scene that cannot load still yields an operation. The failure shows up later, in the log,
    // as no callback is given.
    auto op = AssetsHelper::LoadSceneAsync("NoSuchTrack", nullptr);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->key(), "Scenes/NoSuchTrack");
    AssetsHelper::InstantiateAsync("NoSuchTemplate", engine::Vector3(1, 2, 3), engine::Quaternion(0, 0, 0, 1),
                                   nullptr, nullptr);
    engine.RunFrames(5);

    EXPECT_EQ(loaded, "sample text\n");
    EXPECT_FALSE(lateCalled);
    EXPECT_TRUE(log.contains("Failed to load scene 'Scenes/NoSuchTrack', status: 'Failed'.", engine::LogLevel::Error));
    EXPECT_TRUE(log.contains("Failed to instantiate object 'NoSuchTemplate', status: 'Failed'.",
                             engine::LogLevel::Error));
}
