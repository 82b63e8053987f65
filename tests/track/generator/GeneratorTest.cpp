/*
 * Tests the track generator as a whole: rules that must hold for many seeds, repeatability, and
 * the placing of obstacles, ramps and ground tiles. Most tests build a level from the fixture kit,
 * adjust the generator's rules, generate from a fixed seed, and then inspect either a snapshot or
 * the rules' own lists. The ground tile test instead calls the tile step directly on a hand-made
 * piece list. The last tests cover spoiled settings, which must raise an exact message, and the
 * log lines of a normal run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "fixtures/track/generator/TrackKit.h"
#include "fixtures/track/generator/TrackSnapshot.h"
#include "track/GraphPath.h"
#include "engine/physics/Rigidbody.h"
#include "track/RoadElement.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

/// Stands in for the race's mine booster, which the track library knows only by its type name.
class MineAction : public engine::Component {
    ENGINE_COMPONENT(MineAction)
};

// The fixed six pieces that open a track. With the six of the closing run they give the minimum of
// 12 pieces asserted below.
const std::vector<std::string> kStartRun = {"Road Blind Start Blank", "Road Blank", "Road Blank",
                                            "Road Blank",             "Road Blank", "Road Start"};
const std::vector<std::string> kEndRun = {"Road", "Road Start", "Road Blank", "Road Blank", "Road Blank",
                                          "Road Blind End Blank"};

std::vector<std::string> Names(const fixtures::TrackSnapshot& s) {
    std::vector<std::string> names;
    for (const auto& p : s.pieces) names.push_back(p.name);
    return names;
}

// Floats are compared exactly, since one seed must repeat the same arithmetic. The size and name
// checks come first because the loops index both snapshots with one counter; modificators are
// compared by count.
bool SameTrack(const fixtures::TrackSnapshot& a, const fixtures::TrackSnapshot& b) {
    if (Names(a) != Names(b) || a.tiles != b.tiles || a.waypoints != b.waypoints) return false;
    if (a.modificators.size() != b.modificators.size() || a.obstacles.size() != b.obstacles.size()) return false;
    for (size_t i = 0; i < a.pieces.size(); ++i)
        if (a.pieces[i].x != b.pieces[i].x || a.pieces[i].z != b.pieces[i].z) return false;
    for (size_t i = 0; i < a.obstacles.size(); ++i)
        if (a.obstacles[i].x != b.obstacles[i].x || a.obstacles[i].z != b.obstacles[i].z) return false;
    return true;
}

// Every call builds a new level, so two results can agree through the seed alone and not through
// leftover state.
fixtures::TrackSnapshot GenerateOnce(int seed, float probability = 0.5f) {
    fixtures::Level level = fixtures::MakeLevel(probability);
    level.generator->Generate(seed);
    return fixtures::Snapshot(level);
}

}  // namespace

TEST(GeneratorTest, InvariantsHoldOverTwoHundredSeeds) {
    engine::Engine engine;
    // Opened before the level is built, so the zero error check at the end covers the setup and
    // all 200 seeds.
    LogCapture log;
    fixtures::Level level = fixtures::MakeLevel();
    const auto& rule = level.generator->_rule;
    for (int seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        // One generator, regenerated: every reset starts clean. The graph caches its waypoints for good, so
        // each track gets a fresh one.
        if (auto* old = level.path->GetComponent<velmora::GraphPath>()) engine::Object::DestroyImmediate(old);
        level.generator->Generate(seed);
        const fixtures::TrackSnapshot s = fixtures::Snapshot(level);
        const auto names = Names(s);
        // Must stop the test on failure: the iterator ranges below reach six pieces in from both
        // ends, and 12 keeps them in bounds and apart.
        ASSERT_GE(names.size(), 12u);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6), kStartRun);
        EXPECT_EQ(std::vector<std::string>(names.end() - 6, names.end()), kEndRun);
        // The track has to finish on the ground, so whatever climbs were drawn must have been
        // brought down again.
        EXPECT_EQ(rule.level, 0);
        EXPECT_FALSE(rule.placingStopped);
        EXPECT_LE(std::fabs(rule.angle), 90.0f);

        for (size_t i = 0; i < s.pieces.size(); ++i) {
            // Turns a heading in 0 to 360 into a signed one: 270 becomes -90, which is within the
            // limit, while 200 becomes -160 and fails.
            const float h = s.pieces[i].heading > 180.0f ? s.pieces[i].heading - 360.0f : s.pieces[i].heading;
            EXPECT_LE(std::fabs(h), 90.0f + 1e-3f) << i;
            for (size_t j = i + 1; j < s.pieces.size(); ++j) {
                if (s.pieces[i].y != s.pieces[j].y) continue;  // a bridge may pass over a road
                const float dx = s.pieces[i].x - s.pieces[j].x, dz = s.pieces[i].z - s.pieces[j].z;
                // Compares the squared distance with 1 squared, so pieces at the same height must
                // have origins at least 1 apart.
                EXPECT_GE(dx * dx + dz * dz, 1.0f) << i << " and " << j;
            }
        }

        // Modificators: at least three pieces apart, never on the last three, ramps ahead of straights.
        int last = -1;
        for (const auto& m : s.modificators) {
            EXPECT_GE(m.piece, 0);
            EXPECT_LT(m.piece, static_cast<int>(s.pieces.size()) - 3);
            if (last >= 0) {
                // The list runs from the end of the track towards its start, so the previous index
                // is the larger one: 20 followed by 17 passes, 20 followed by 18 fails.
                EXPECT_GE(last - m.piece, 3);
            }
            last = m.piece;
            if (m.name == "Ramp" || m.name == "Speed Pad") {
                // Looks at the carrying piece and the two after it. The bound checked above keeps
                // this inside the list: with 30 pieces the highest index allowed is 26, and 28 is
                // the last one read.
                for (int k = m.piece; k < m.piece + 3; ++k)
                    EXPECT_EQ(rule.trackList[static_cast<size_t>(k)]->type, velmora::RoadElement::Type::Straight);
            }
        }

        // The chain: Waypoint_1..n in order, the end point with two records, the lap list markers + 2 long.
        const auto children = level.path->transform()->childrenSnapshot();
        for (size_t i = 0; i < children.size(); ++i)
            EXPECT_EQ(children[i]->name(), "Waypoint_" + std::to_string(i + 1));
        auto* graph = level.path->GetComponent<velmora::GraphPath>();
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(children.back()->gameObject()->GetComponents<velmora::Waypoint>().size(), 2u);
        // The graph is initialised before it is asked for a lap, and only after generation has
        // built the whole chain.
        graph->Init();
        const auto lap = graph->GetLapPath(false, false);
        // The children count the end point once but the lap holds both of its records: 40 markers
        // give 41 children and 42 lap entries, the last two on one object.
        ASSERT_EQ(lap.size(), children.size() + 1);
        EXPECT_EQ(lap[lap.size() - 1]->gameObject(), lap[lap.size() - 2]->gameObject());
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST(GeneratorTest, SameSeedSameTrackAndSeedsBelowOneUseSeedOne) {
    engine::Engine engine;
    const auto one = GenerateOnce(1);
    EXPECT_TRUE(SameTrack(one, GenerateOnce(1)));
    EXPECT_TRUE(SameTrack(one, GenerateOnce(0)));
    EXPECT_TRUE(SameTrack(one, GenerateOnce(-5)));
    // A differing seed shows that the comparison is able to fail, without which the three matches
    // above would prove little.
    EXPECT_FALSE(SameTrack(one, GenerateOnce(2)));
}

TEST(GeneratorTest, ObstacleProbabilityZeroPlacesNoneAndOnePlacesOneOnEverySuitablePiece) {
    engine::Engine engine;
    EXPECT_TRUE(GenerateOnce(3, 0.0f).obstacles.empty());

    fixtures::Level level = fixtures::MakeLevel(1.0f);
    level.generator->Generate(3);
    const auto s = fixtures::Snapshot(level);
    std::set<int> carrying;
    for (const auto& o : s.obstacles) {
        // Inserting an index that is already in the set returns false, so this fails as soon as
        // one piece carries two obstacles.
        EXPECT_TRUE(carrying.insert(o.piece).second);
        EXPECT_FLOAT_EQ(o.y, 0.0f);  // no rigid body: on the ground
    }
    // Counts the pieces on which an obstacle can stand: their data must allow it, and they need a
    // first marker. At probability 1 each of them must have got one.
    size_t suitable = 0;
    for (const auto& piece : level.generator->_rule.trackList)
        if (level.generator->_rule.factory->getElementData(piece->gameObject()->name())->useObstacles &&
            piece->transform()->Find("Waypoint_1") != nullptr)
            ++suitable;
    EXPECT_EQ(s.obstacles.size(), suitable);
}

TEST(GeneratorTest, ObstaclesWithABodyFloatNearTheirMarkerAndOnlyMinesAreArmed) {
    engine::Engine engine;
    fixtures::Level level = fixtures::MakeLevel(1.0f);
    // Both presets have a rigid body, so both are expected to float; the mine alone also has the
    // component that calls for arming.
    auto mine = engine::GameObject::CreateDetached("Mine");
    mine->AddComponent<engine::Rigidbody>();
    mine->AddComponent<MineAction>();
    auto barrel = engine::GameObject::CreateDetached("Barrel");
    barrel->AddComponent<engine::Rigidbody>();
    auto& rule = level.generator->_obstacleRule;
    rule.factory->_presets = {mine, barrel};
    rule._frequencies = {{"Mine", 1}, {"Barrel", 1}};
    std::vector<engine::GameObject*> armed;
    // The hook is static and captures a local vector by reference, so it has to be cleared before
    // this test ends. It is cleared right after generation, which also sets up the unarmed case at
    // the end.
    velmora::ObstacleRule::secureMine = [&](engine::GameObject* o) { armed.push_back(o); };
    level.generator->Generate(11);
    velmora::ObstacleRule::secureMine = nullptr;

    ASSERT_FALSE(rule.obstacleList.empty());
    size_t mines = 0;
    for (const auto& ref : rule.obstacleList) {
        mines += ref->name() == "Mine";
        engine::Transform* t = ref->transform();
        // Within 6.5 of one of the piece's markers (at local z 5 or 15), lifted by at least 1.
        const engine::Vector3 p = t->localPosition();
        // Measured from the nearer marker, in the piece's own space, so the piece's heading plays
        // no part. At z 12 the marker at 15 is nearer, dz is 3, and x may reach about 5.77.
        const float dz = std::min(std::fabs(p.z - 5.0f), std::fabs(p.z - 15.0f));
        EXPECT_LE(p.x * p.x + dz * dz, 6.5f * 6.5f + 1e-3f);
        EXPECT_GE(p.y, 1.0f);
        // The lift of 1 plus the radius of 6.5 gives the upper limit.
        EXPECT_LE(p.y, 7.5f);
        EXPECT_EQ(t->localScale(), engine::Vector3::one);
    }
    // Both kinds must turn up: without mines, or with nothing else, the counts below could match
    // without showing that the two are told apart.
    ASSERT_GT(mines, 0u);
    ASSERT_LT(mines, rule.obstacleList.size());
    EXPECT_EQ(armed.size(), mines);
    for (engine::GameObject* o : armed) EXPECT_EQ(o->name(), "Mine");

    // With nothing to arm them the mines still lie on the track, and the log says so.
    engine::LogCapture log;
    // The same seed as before, now with the hook cleared, so mines are certain to be placed again.
    level.generator->Generate(11);
    EXPECT_TRUE(log.contains("ObstacleRule: the mine 'Mine' is placed unarmed; nothing arms mines.",
                             engine::LogLevel::Warning));
}

TEST(GeneratorTest, GroundTilesSurroundEachPieceCellOncePerPass) {
    engine::Engine engine;
    fixtures::Level level = fixtures::MakeLevel();
    auto& g = *level.generator;
    auto* piece = g._rule.factory->getElement("Road");
    piece->transform()->SetParent(level.track->transform(), false);
    // Cells are 660 wide: 700 / 660 is about 1.06 and rounds to 1, and -340 / 660 is about -0.52
    // and rounds to -1, so the piece lies in the cell centred on (660, -660).
    piece->transform()->SetLocalPosition({700, 0, -340});
    g._rule.trackList = {piece};
    g.CreatePatch();
    std::set<std::pair<float, float>> cells;
    for (engine::Transform* tile : level.ground->transform()->childrenSnapshot()) {
        EXPECT_FLOAT_EQ(tile->localPosition().y, -0.01f);
        cells.insert({tile->localPosition().x, tile->localPosition().z});
    }
    EXPECT_EQ(cells.size(), 9u);
    // The centre cell and two opposite corners pin down the whole block of three by three, x from
    // 0 to 1320 and z from -1320 to 0.
    EXPECT_TRUE(cells.count({660.0f, -660.0f}));
    EXPECT_TRUE(cells.count({0.0f, -1320.0f}));
    EXPECT_TRUE(cells.count({1320.0f, 0.0f}));

    // Halves round to even: 330 -> cell 0 and 990 -> cell 1320.
    for (engine::Transform* tile : level.ground->transform()->childrenSnapshot())
        engine::Object::DestroyImmediate(tile->gameObject());
    // 330 / 660 is 0.5 and 990 / 660 is 1.5, exact halves in both directions. The first pass's
    // tiles are removed beforehand so that they do not mix with the new ones.
    piece->transform()->SetLocalPosition({330, 0, 990});
    g.CreatePatch();
    cells.clear();
    for (engine::Transform* tile : level.ground->transform()->childrenSnapshot())
        cells.insert({tile->localPosition().x, tile->localPosition().z});
    EXPECT_EQ(cells.size(), 9u);
    // The centre is (0, 1320), and these are its opposite corners. Rounding halves up would move
    // the centre to x 660 and lose the column at -660.
    EXPECT_TRUE(cells.count({-660.0f, 660.0f}));
    EXPECT_TRUE(cells.count({660.0f, 1980.0f}));
}

TEST(GeneratorTest, RampOnlyBagPutsRampsAtTheStartOfThreeStraights) {
    engine::Engine engine;
    // Obstacles are switched off and the ramp is the sole modificator on offer, so no other kind
    // can take its place where the road does not suit it.
    fixtures::Level level = fixtures::MakeLevel(0.0f, {"Ramp"});
    for (int seed = 1; seed <= 20; ++seed) {
        level.generator->Generate(seed);
        const auto& list = level.generator->_rule.trackList;
        for (const auto& m : level.generator->_modificatorRule.modificatorList) {
            const int at = fixtures::PieceIndex(level.generator->_rule, m.get());
            for (int k = at; k < at + 3; ++k)
                EXPECT_EQ(list[static_cast<size_t>(k)]->type, velmora::RoadElement::Type::Straight) << seed;
        }
    }
}

TEST(GeneratorTest, EmptyBagsAndUnknownNamesRaise) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; each one
        // breaks a single setting of an otherwise working generator.
        void (*spoil)(velmora::TrackGenerator&);
        const char* message;
    };
    const Case cases[] = {
        {"piece weights", [](velmora::TrackGenerator& g) { g._frequencies.clear(); }, "Clip list length is 0."},
        {"zero weights", [](velmora::TrackGenerator& g) { for (auto& f : g._frequencies) f.frequency = 0; },
         "Clip list length is 0."},
        {"modificators", [](velmora::TrackGenerator& g) { g._modificatorRule._frequencies.clear(); },
         "Clip list length is 0."},
        {"obstacles", [](velmora::TrackGenerator& g) { g._obstacleRule._frequencies.clear(); },
         "Clip list length is 0."},
        {"unknown piece", [](velmora::TrackGenerator& g) { g._frequencies.push_back({"Road Loop", 1}); },
         "Cannot find Road Element 'Road Loop'."},
        {"unknown obstacle", [](velmora::TrackGenerator& g) {
             g._obstacleRule._frequencies = {{"Anvil", 1}};
             // Makes sure the unknown name is really asked for; at a lower probability that would
             // depend on the draws.
             g._obstacleRule._probability = 1.0f;
         },
         "Cannot find Prefab 'Anvil'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine engine;
        // Built afresh for each case, because the generator is spoiled and its run breaks off part
        // way.
        fixtures::Level level = fixtures::MakeLevel();
        c.spoil(*level.generator);
        try {
            level.generator->Generate(1);
            // Reached only if generation returns normally; without it a case that raises nothing
            // would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(GeneratorTest, GenerateLogsTheCountAndThePathUpdate) {
    engine::Engine engine;
    LogCapture log;
    fixtures::Level level = fixtures::MakeLevel();
    level.generator->Generate(5);
    // The expected text uses the final list size, so the logged count must be that of the finished
    // track.
    const std::string count = "rule.trackList.Count=" + std::to_string(level.generator->_rule.trackList.size());
    EXPECT_TRUE(log.contains(count, LogLevel::Warning));
    EXPECT_TRUE(log.contains("Path has updated from track's elements"));
}
