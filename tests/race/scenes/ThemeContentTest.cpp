/*
 * Runs the track generator on the road pieces, modificators and obstacles loaded from resources
 * and expects no logged error. One test wires the generator in code and repeats it for three
 * seeds; the other lets a JSON scene set the same fields, instantiates the result and compares
 * exact counts. Resources are unloaded before and after each test, so cached assets do not carry
 * over, and content registration has to come before the first load.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ObjectTreeBuilder.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "race/RaceContent.h"
#include "track/ConstructorFactory.h"
#include "track/PathBuilder.h"
#include "track/PrefabFactory.h"
#include "track/RoadElement.h"
#include "track/TrackGenerator.h"

// The shipped road pieces, modificators and obstacles generate clean tracks; the pads and mines among them are
// race objects, so these run with the whole race content.
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;

namespace {

class ThemeContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs once per test, so registering the same content again in one process has to be
        // harmless.
        velmora::RaceContent::Register();
        Resources::UnloadAll();
    }
    void TearDown() override { Resources::UnloadAll(); }
};

}  // namespace

TEST_F(ThemeContentTest, TheSummerThemeGeneratesCleanTracksForThreeSeeds) {
    // The last seed is two below the largest 32-bit signed integer, which puts seed arithmetic
    // close to its limit.
    for (int seed : {1, 7, 2147483645}) {
        SCOPED_TRACE(seed);
        engine::Engine engine;
        // Capturing starts before the assets load, so a bad asset fails the error counts below
        // just as a bad generation step does.
        LogCapture log;
        auto* level = engine::GameObject::Create("Level");
        auto* track = engine::GameObject::Create("Track", level->transform());
        // No pointer to this object is kept or handed to the generator; it counts only through its
        // name and its place under the level.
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
        // A missing prefab ends the whole test here, before Generate can run without its ground
        // tile.
        ASSERT_NE(g->_basePatchPrefab, nullptr);
        g->Generate(seed);
        // Frames after generation give the new objects a chance to update, so errors they log at
        // that point are counted too.
        engine.RunFrames(2);
        EXPECT_EQ(g->_rule.level, 0);
        EXPECT_GT(g->_rule.trackList.size(), 60u);
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_EQ(log.count(LogLevel::Exception), 0);
    }
}

TEST_F(ThemeContentTest, AGeneratorWiredInASceneFileReadsEveryField) {
    // The refs are paths from the scene root, and "Level/Track" and "Level/Ground" name children
    // listed after the component that uses them, so they can only be resolved once those children
    // exist.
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
    // The check on errors keeps the failure message from indexing an empty vector when no root and
    // no error came back.
    ASSERT_EQ(roots.size(), 1u) << (errors.empty() ? "" : errors[0].ToString());

    engine::Engine engine;
    LogCapture log;
    engine::GameObject* level = engine::Object::Instantiate(roots[0].get());
    auto* g = level->GetComponent<velmora::TrackGenerator>();
    EXPECT_EQ(g->_trackLength, 16);
    // Instantiate works on a copy while roots keeps the template, so the reference must lead to
    // the copy's own "Track" and not to the one in the template.
    EXPECT_EQ(g->_container.get(), level->transform()->Find("Track")->gameObject());
    g->Generate(3);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    // Sixteen of budget: the start run, eleven drawn "Road" pieces, the end run.
    EXPECT_EQ(g->_rule.trackList.size(), 6u + 11u + 6u);
    EXPECT_FALSE(g->_modificatorRule.modificatorList.empty());
    EXPECT_FALSE(g->_obstacleRule.obstacleList.empty());
    EXPECT_EQ(level->transform()->Find("Path")->childCount(), 2 * (11 + 1) + 1 + 1 + 1);
}
