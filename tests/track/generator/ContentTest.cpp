/*
 * Loads the summer road pieces as resources and checks that whole tracks can be built from them.
 * The first test inspects the records and pieces that the factory hands out by name; the others
 * give the factory to a generator, run it with a fixed seed and look at the track list and the log
 * it leaves behind. The Engine is made inside the tests rather than in the fixture, which lets the
 * bridge test use a new one per seed while a single factory serves all seeds.
 */
#include <gtest/gtest.h>

#include <string>


#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContent.h"
#include "track/ConstructorFactory.h"
#include "track/PathBuilder.h"
#include "track/RoadElement.h"
#include "track/TrackComponents.h"
#include "track/TrackGenerator.h"
#include "track/TransitionElement.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;

namespace {

class ContentTest : public ::testing::Test {
protected:
    // Component types are registered before a test loads content, and loaded resources are dropped
    // on both sides of a test so that it starts from a fresh load.
    void SetUp() override {
        engine::RenderContent::Register();
        engine::PhysicsContent::Register();
        velmora::RegisterTrackComponents();
        Resources::UnloadAll();
    }
    void TearDown() override { Resources::UnloadAll(); }

    /// A level with the generator's track and path objects and a generator on the shipped road pieces.
    static velmora::TrackGenerator* MakeGenerator(std::shared_ptr<velmora::ConstructorFactory> factory) {
        auto* level = engine::GameObject::Create("Level");
        auto* track = engine::GameObject::Create("Track", level->transform());
        engine::GameObject::Create("Path", level->transform());
        // Only the road rule gets a factory here. The modificator and obstacle rules are left
        // without one, which the test of the missing factories relies on. Callers build an Engine
        // before they call this, and add the frequencies before Generate.
        auto* g = level->AddComponent<velmora::TrackGenerator>();
        g->_rule.factory = std::move(factory);
        g->_pathBuilder = level->AddComponent<velmora::PathBuilder>();
        g->_container = track;
        return g;
    }
};

}  // namespace

TEST_F(ContentTest, SummerRecordsLoadWithTheRequiredNamesAndTemplates) {
    engine::Engine engine;
    LogCapture log;
    auto factory = Resources::Load<velmora::ConstructorFactory>("RoadElements/Summer");
    ASSERT_NE(factory, nullptr);
    factory->create();
    // The number is how many waypoint markers a piece must carry: none on the blanks, one on the
    // start, two on the rest.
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
        // The bridge test looks this child up by the same name on the pieces it walks, and stops
        // if it is absent.
        EXPECT_NE(piece->transform()->Find("RoadSurface"), nullptr);
        EXPECT_NE(piece->gameObject()->layer(), 0);
        EXPECT_EQ(piece->waypointMarkers().size(), markers);
    }
    // The negative modifier is what ends a raised stretch. With 0 the level would never fall, and
    // the descent would be forced again and again until the placing bound stops it.
    EXPECT_LT(factory->getElementData("Road Bridge End")->levelModifier, 0);
    EXPECT_TRUE(factory->getElementData("Road Bridge Up")->isSecuencePreset());
    EXPECT_EQ(factory->getElementData("Road Bridge Up")->getSecuence("Bridge Long").size(), 3u);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(ContentTest, WithoutModificatorAndObstacleFactoriesTheRoadIsStillBuilt) {
    engine::Engine engine;
    LogCapture log;
    auto* g = MakeGenerator(Resources::Load<velmora::ConstructorFactory>("RoadElements/Summer"));
    // Both rules have something to place and the obstacle probability is 1, so missing decorations
    // come from the missing factories and not from empty settings.
    g->_modificatorRule._frequencies = {{"Ramp", 1}};
    g->_obstacleRule._frequencies = {{"Cone", 1}};
    g->_obstacleRule._probability = 1.0f;
    g->_frequencies = {{"Road", 8}, {"Road Left", 3}, {"Road Right", 3}};
    g->Generate(7);
    EXPECT_GT(g->_rule.trackList.size(), 60u);
    EXPECT_TRUE(log.contains("TrackGenerator: no modificator factory; the track has no ramps or pads.", LogLevel::Error));
    EXPECT_TRUE(log.contains("ObstacleRule: no obstacle factory; the track has no obstacles.", LogLevel::Error));
    // A missing decoration factory is reported as an error, but it must not throw or cut the road
    // short.
    EXPECT_EQ(log.count(LogLevel::Exception), 0);
}

// A run of the shipped pieces weighted towards bridges: every raised stretch comes back down with a ramp, the
// pieces up there switch their road to throw a shadow and stand on pillars, and the flora stays on the ground.
TEST_F(ContentTest, BridgeRunsComeBackDownAndKeepTheirFloraOnTheGround) {
    using velmora::TransitionElement;
    // Loaded before any Engine exists and held here, so the same records serve all twenty runs,
    // while the placed objects belong to the Engine of their own seed.
    auto factory = Resources::Load<velmora::ConstructorFactory>("RoadElements/Summer");
    ASSERT_NE(factory, nullptr);
    factory->create();
    for (const char* name : {"Road", "Road Left", "Road Right", "Road Bridge Up"})
        EXPECT_EQ(factory->getElementData(name)->level, velmora::RoadElementData::Level::Ground) << name;
    for (const char* name : {"Road Bridge", "Road Bridge End"})
        EXPECT_EQ(factory->getElementData(name)->level, velmora::RoadElementData::Level::Bridge) << name;

    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        engine::Engine engine;
        LogCapture log;
        auto* g = MakeGenerator(factory);
        // The three bridge pieces hold 15 of the 17 shares, so that raised stretches do turn up;
        // the check on ups below would fail for a seed without one.
        g->_frequencies = {{"Road", 2}, {"Road Bridge Up", 6}, {"Road Bridge", 6}, {"Road Bridge End", 3}};
        g->Generate(seed);
        engine.RunFrames(1);
        int ups = 0, downs = 0;
        bool raised = false;
        for (const auto& ref : g->_rule.trackList) {
            velmora::RoadElement* piece = ref.get();
            const std::string& name = piece->gameObject()->name();
            SCOPED_TRACE(name);
            if (name == "Road Bridge Up") {
                // A climb may not start while the track is already up, so raised stretches never
                // nest.
                EXPECT_FALSE(raised);
                raised = true;
                ++ups;
            }
            // Read after a climb has set raised and before a descent clears it, so both ramps
            // count as raised. For Road, Road Bridge Up, Road Bridge, Road Bridge End, Road it is
            // false, true, true, true, false.
            const bool up = raised;
            if (name == "Road Bridge End") {
                EXPECT_TRUE(raised);
                raised = false;
                ++downs;
            }
            auto* transition = piece->GetComponent<TransitionElement>();
            engine::Transform* surface = piece->transform()->Find("RoadSurface");
            // A fatal check, because the pointer is used on the next line; it ends the whole test,
            // remaining seeds included.
            ASSERT_NE(surface, nullptr);
            const bool shadow = surface->gameObject()->GetComponent<engine::MeshRenderer>()->castShadows();
            if (up) {
                ASSERT_NE(transition, nullptr);
                EXPECT_EQ(transition->level, TransitionElement::LevelType::Bridge);
                EXPECT_TRUE(shadow);
                EXPECT_NE(piece->transform()->Find("Pillars"), nullptr);
                EXPECT_EQ(piece->transform()->Find("Flora"), nullptr);
                for (engine::Collider* c : surface->gameObject()->GetComponentsInChildren<engine::Collider>())
                    EXPECT_TRUE(c->enabled());
            } else {
                EXPECT_EQ(transition, nullptr);
                EXPECT_FALSE(shadow);
                EXPECT_NEAR(piece->transform()->position().y, 0.0f, 1e-4f);
            }
            if (engine::Transform* flora = piece->transform()->Find("Flora")) {
                // This is the height in the world, not the one relative to the piece, so a plant
                // under a lifted parent would be noticed.
                for (engine::Transform* plant : flora->childrenSnapshot()) EXPECT_NEAR(plant->position().y, 0.0f, 1e-4f);
            }
        }
        // The list must not end in the air: the last climb needs its descent too, and the height
        // the rule carries along has to be back at 0.
        EXPECT_FALSE(raised);
        EXPECT_GT(ups, 0);
        EXPECT_EQ(ups, downs);
        EXPECT_EQ(g->_rule.level, 0);
        // Without decorations: only the two notes that there are none.
        for (const std::string& error : log.messages(LogLevel::Error))
            EXPECT_NE(error.find(" factory; the track has no "), std::string::npos) << error;
    }
}
