/*
 * Checks how Resources finds, caches and refuses content, using the "good" fixture folder as its
 * root. A load is keyed by the requested type as well as the path, a repeated load returns the
 * same object until UnloadAll, and a failed load gives null. What differs between failures is the
 * logging: a missing file is silent, while a refused path or a loader that throws is reported.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/ContentPath.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { UseContentFixture("good"); }
    void TearDown() override { Resources::ResetRoot(); }
};

TEST_F(ResourcesTest, LoadsOnceAndCaches) {
    auto a = Resources::Load<TextAsset>("Data/notes");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), "Hello pit lane");
    EXPECT_EQ(a->name(), "notes");
    EXPECT_EQ(a->path(), "Data/notes");
    EXPECT_EQ(Resources::Load<TextAsset>("Data/notes"), a);
    EXPECT_NE(Resources::Load<TextAsset>("Data/table"), nullptr) << "JSON data loads as text";
    // The first asset is still held in a, so getting a different one afterwards shows that the
    // cache was emptied and the file loaded again.
    Resources::UnloadAll();
    EXPECT_NE(Resources::Load<TextAsset>("Data/notes"), a);
}

TEST_F(ResourcesTest, OnePathHoldsATextureAndATemplate) {
    auto texture = Resources::Load<fixture::FakeTexture>("Vehicles/Car");
    auto tmpl = Resources::Load<GameObject>("Vehicles/Car");
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(texture->assetType(), "Texture");
    EXPECT_EQ(tmpl->name(), "Car");
    // A path that exists for other types is still a miss for this one.
    EXPECT_EQ(Resources::Load<TextAsset>("Vehicles/Car"), nullptr) << "no Car.txt/.json/.xml there";
}

TEST_F(ResourcesTest, MissingGivesNullQuietly) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<TextAsset>("Data/none"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Vehicles/None"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0)
        << "callers word their own miss messages";
}

TEST_F(ResourcesTest, PathsLeavingTheContentFolderAreRefused) {
    // The first two would lead back to a file inside the folder and are refused all the same: the
    // path is judged as written, not by where it ends up. The empty path counts as refused, not as
    // missing.
    const char* refused[] = {"../good/Data/notes", "Data/../Data/notes", "/etc/passwd", "Data\\notes", "Data//notes", ""};
    for (const char* path : refused) {
        // Created inside the loop so that the count starts from zero for each path.
        LogCapture log;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        EXPECT_EQ(log.count(LogLevel::Error), 1) << path;
        EXPECT_FALSE(ContentPath::IsSafe(path)) << path;
    }
    EXPECT_TRUE(ContentPath::IsSafe("Locale/description_en-en"));
    // Only a segment that is exactly ".." is refused; a name that merely begins with two dots is
    // fine.
    EXPECT_TRUE(ContentPath::IsSafe("Cars/ForGarage/..car"));
}

TEST_F(ResourcesTest, ALoaderThatThrowsGivesNull) {
    // Takes the place of the loader used for "Texture", so the FakeTexture request below reaches
    // this one and its exception has to be caught inside Load.
    Resources::RegisterLoader("Texture", {".png"}, [](const std::string&, const std::string&) -> std::shared_ptr<Asset> {
        throw std::runtime_error("bad pixels");
    });
    LogCapture log;
    EXPECT_EQ(Resources::Load<fixture::FakeTexture>("Vehicles/Car"), nullptr);
    EXPECT_TRUE(log.contains("bad pixels"));
    // A file that does not load is told once, however many fields name it.
    EXPECT_EQ(Resources::Load<fixture::FakeTexture>("Vehicles/Car"), nullptr);
    // Both levels are added up, so the total covers the two loads together: the second null comes
    // without a second report.
    EXPECT_EQ(log.count(LogLevel::Exception) + log.count(LogLevel::Error), 1);
}

}  // namespace
