#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ObjectTreeBuilder.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/render/RenderContent.h"
#include "track/ConstructorFactory.h"
#include "track/PathBuilder.h"
#include "track/PrefabFactory.h"
#include "track/RoadElement.h"
#include "track/TrackComponents.h"
#include "track/TrackGenerator.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;

namespace {

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RenderContent::Register();
        engine::PhysicsContent::Register();
        velmora::RegisterTrackComponents();
        Resources::UnloadAll();
    }
    void TearDown() override { Resources::UnloadAll(); }
};

}  // namespace

TEST_F(ContentTest, SummerRecordsLoadWithTheRequiredNamesAndTemplates) {
    engine::Engine engine;
    LogCapture log;
    auto factory = Resources::Load<velmora::ConstructorFactory>("RoadElements/Summer");
    ASSERT_NE(factory, nullptr);
    factory->create();
    const std::pair<const char*, size_t> pieces[] = {
        {"Road Blind Start Blank", 0}, {"Road Blank", 0}, {"Road Start", 1},  {"Road", 2},
        {"Road Blind End Blank", 0},   {"Road Bridge End", 2}, {"Road Left", 2}, {"Road Right", 2},
        {"Road Bridge Up", 2},         {"Road Bridge", 2}};
    for (const auto& [name, markers] : pieces) {
        SCOPED_TRACE(name);
        velmora::RoadElementData* data = factory->getElementData(name);
        EXPECT_EQ(data->name(), name);
        velmora::RoadElement* piece = factory->getElement(name);
        EXPECT_EQ(piece->gameObject()->name(), name);
        EXPECT_NE(piece->transform()->Find("RoadSurface"), nullptr);
        EXPECT_NE(piece->gameObject()->layer(), 0);
        EXPECT_EQ(piece->waypointMarkers().size(), markers);
    }
    EXPECT_LT(factory->getElementData("Road Bridge End")->levelModifier, 0);
    EXPECT_TRUE(factory->getElementData("Road Bridge Up")->isSecuencePreset());
    EXPECT_EQ(factory->getElementData("Road Bridge Up")->getSecuence("Bridge Long").size(), 3u);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(ContentTest, TheSummerThemeGeneratesCleanTracksForThreeSeeds) {
    for (int seed : {1, 7, 2147483645}) {
        SCOPED_TRACE(seed);
        engine::Engine engine;
        LogCapture log;
        auto* level = engine::GameObject::Create("Level");
        auto* track = engine::GameObject::Create("Track", level->transform());
        engine::GameObject::Create("Path", level->transform());
        auto* ground = engine::GameObject::Create("Ground");
        auto* g = level->AddComponent<velmora::TrackGenerator>();
        g->_rule.factory = Resources::Load<velmora::ConstructorFactory>("RoadElements/Summer");
        g->_modificatorRule.factory = Resources::Load<velmora::PrefabFactory>("RoadElements/Modificators");
        g->_modificatorRule._frequencies = {{"Ramp", 1}, {"Speed Pad", 2}};
        g->_obstacleRule.factory = Resources::Load<velmora::PrefabFactory>("RoadElements/Obstacles");
        g->_obstacleRule._frequencies = {{"Barrel", 2}, {"Cone", 1}};
        g->_obstacleRule._probability = 0.3f;
        g->_frequencies = {{"Road", 8}, {"Road Left", 3}, {"Road Right", 3}, {"Road Bridge Up", 1}};
        g->_pathBuilder = level->AddComponent<velmora::PathBuilder>();
        g->_container = track;
        g->_baseContainer = ground;
        g->_basePatchPrefab = Resources::Load<engine::GameObject>("RoadElements/Prefabs/Ground Tile");
        ASSERT_NE(g->_basePatchPrefab, nullptr);
        g->Generate(seed);
        engine.RunFrames(2);
        EXPECT_EQ(g->_rule.level, 0);
        EXPECT_GT(g->_rule.trackList.size(), 60u);
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_EQ(log.count(LogLevel::Exception), 0);
    }
}

TEST_F(ContentTest, AGeneratorWiredInASceneFileReadsEveryField) {
    const auto document = nlohmann::ordered_json::parse(R"~({"objects": [{
        "name": "Level",
        "components": [
            {"type": "PathBuilder"},
            {"type": "TrackGenerator", "fields": {
                "_trackLength": 16,
                "_rule": {"factory": {"asset": "RoadElements/Summer"}},
                "_modificatorRule": {"factory": {"asset": "RoadElements/Modificators"},
                                     "_frequencies": [{"name": "Speed Pad", "frequency": 1}]},
                "_obstacleRule": {"factory": {"asset": "RoadElements/Obstacles"}, "_probability": 1.0,
                                  "_frequencies": [{"name": "Cone", "frequency": 1}]},
                "_frequencies": [{"name": "Road", "frequency": 1}],
                "_pathBuilder": {"ref": "Level"},
                "_baseContainer": {"ref": "Level/Ground"},
                "_container": {"ref": "Level/Track"},
                "_basePatchPrefab": {"asset": "RoadElements/Prefabs/Ground Tile"}}}],
        "children": [{"name": "Track"}, {"name": "Path"}, {"name": "Ground"}]}]})~");
    std::vector<engine::ContentError> errors;
    auto roots = engine::ObjectTreeBuilder(errors).BuildScene(document, "generated.json");
    ASSERT_EQ(roots.size(), 1u) << (errors.empty() ? "" : errors[0].ToString());

    engine::Engine engine;
    LogCapture log;
    engine::GameObject* level = engine::Object::Instantiate(roots[0].get());
    auto* g = level->GetComponent<velmora::TrackGenerator>();
    EXPECT_EQ(g->_trackLength, 16);
    EXPECT_EQ(g->_container.get(), level->transform()->Find("Track")->gameObject());
    g->Generate(3);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    // Sixteen of budget: the start run, eleven drawn "Road" pieces, the end run.
    EXPECT_EQ(g->_rule.trackList.size(), 6u + 11u + 6u);
    EXPECT_FALSE(g->_modificatorRule.modificatorList.empty());
    EXPECT_FALSE(g->_obstacleRule.obstacleList.empty());
    EXPECT_EQ(level->transform()->Find("Path")->childCount(), 2 * (11 + 1) + 1 + 1 + 1);
}
