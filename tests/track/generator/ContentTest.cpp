/*
 * Loads the summer road records through the resource system and checks that they fit what the
 * generator asks of them. The first test reads the factory piece by piece; the second runs a whole
 * generation with that factory while the two decoration factories are left unset. The fixture
 * registers the component types first and unloads resources before and after each test, so no test
 * sees what another has loaded.
 */
#include <gtest/gtest.h>

#include <string>


#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/render/RenderContent.h"
#include "track/ConstructorFactory.h"
#include "track/PathBuilder.h"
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
    // Capture starts before the load, so errors from reading the records and from creating the
    // pieces both count in the final check for zero.
    LogCapture log;
    auto factory = Resources::Load<velmora::ConstructorFactory>("RoadElements/Summer");
    ASSERT_NE(factory, nullptr);
    // The factory is set up once here, before data and pieces are asked for by name.
    factory->create();
    // The number is how many waypoint markers a piece must carry. The blank pieces carry none and
    // so add nothing to the driving path; \"Road Start\" has one and the rest have two.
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
    // The sign matters here, not the amount: the end of a bridge has to take the level back down.
    EXPECT_LT(factory->getElementData("Road Bridge End")->levelModifier, 0);
    EXPECT_TRUE(factory->getElementData("Road Bridge Up")->isSecuencePreset());
    EXPECT_EQ(factory->getElementData("Road Bridge Up")->getSecuence("Bridge Long").size(), 3u);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(ContentTest, WithoutModificatorAndObstacleFactoriesTheRoadIsStillBuilt) {
    engine::Engine engine;
    LogCapture log;
    auto* level = engine::GameObject::Create("Level");
    auto* track = engine::GameObject::Create("Track", level->transform());
    engine::GameObject::Create("Path", level->transform());
    auto* g = level->AddComponent<velmora::TrackGenerator>();
    g->_rule.factory = Resources::Load<velmora::ConstructorFactory>("RoadElements/Summer");
    // The weights are filled in although the factories are missing, because empty weights raise an
    // error of their own and would hide the case under test.
    g->_modificatorRule._frequencies = {{"Ramp", 1}};
    g->_obstacleRule._frequencies = {{"Cone", 1}};
    // With probability 1 the missing obstacle factory is certain to be needed, whatever the seed
    // draws.
    g->_obstacleRule._probability = 1.0f;
    g->_frequencies = {{"Road", 8}, {"Road Left", 3}, {"Road Right", 3}};
    g->_pathBuilder = level->AddComponent<velmora::PathBuilder>();
    g->_container = track;
    g->Generate(7);
    EXPECT_GT(g->_rule.trackList.size(), 60u);
    EXPECT_TRUE(log.contains("TrackGenerator: no modificator factory; the track has no ramps or pads.", LogLevel::Error));
    EXPECT_TRUE(log.contains("ObstacleRule: no obstacle factory; the track has no obstacles.", LogLevel::Error));
    // A missing decoration factory is reported as a logged error and must not end the generation.
    EXPECT_EQ(log.count(LogLevel::Exception), 0);
}
