#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "fixtures/track/GraphBuilder.h"
#include "data/ShareData.h"

using fixtures::Names;
using Strings = std::vector<std::string>;

namespace {

class GraphPathTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

Strings SegmentRuns(const velmora::GraphPath& path) {
    Strings out;
    for (auto& s : path.segments) {
        std::string run = s->name + ":";
        for (auto& w : s->waypoints()) run += " " + w->name();
        out.push_back(run);
    }
    return out;
}

TEST_F(GraphPathTest, ForkAndMergeCircuitCutsFourSegmentsInOrder) {
    auto g = fixtures::ForkMergeCircuit();
    g.path->Init();
    EXPECT_EQ(SegmentRuns(*g.path), (Strings{"1: S a F", "2: F b1 b2 M", "3: F c1 c2 M", "4: M d S"}));
    EXPECT_TRUE(g.at["F"]->IsForked());
    EXPECT_EQ(g.at["M"]->PrevWaypoints.size(), 2u);

    auto* s1 = g.path->segments[0].get();
    auto* s4 = g.path->segments[3].get();
    ASSERT_EQ(s1->NextSegments.size(), 2u);
    EXPECT_EQ(s1->NextSegments[0]->name, "2");
    EXPECT_EQ(s1->NextSegments[1]->name, "3");
    ASSERT_EQ(s1->PrevSegments.size(), 1u);
    EXPECT_EQ(s1->PrevSegments[0], s4);

    // A second Init rebuilds the same segments and adds no predecessor twice.
    g.path->Init();
    EXPECT_EQ(SegmentRuns(*g.path).size(), 4u);
    EXPECT_EQ(g.at["M"]->PrevWaypoints.size(), 2u);
}

TEST_F(GraphPathTest, ForkAndMergeCircuitLapSearches) {
    auto g = fixtures::ForkMergeCircuit();
    g.path->Init();
    EXPECT_EQ(Names(g.path->GetLapPath(false, true)), (Strings{"S", "a", "F", "b1", "b2", "M", "d"}));
    // The plain search explores the second branch first but still ends before the start.
    EXPECT_EQ(Names(g.path->GetLapPath(false, false)), (Strings{"S", "a", "F", "c1", "c2", "M", "d"}));
    // From a waypoint in the second branch: the lap passes it once.
    EXPECT_EQ(Names(g.path->GetLapPath(g.at["c2"])), (Strings{"S", "a", "F", "c1", "c2", "M", "d"}));
    EXPECT_EQ(Names(g.path->GetLapPath(g.at["c1"])), (Strings{"S", "a", "F", "c1", "c2", "M", "d"}));
    // The target segment is the first holding M, the first branch's, and the path stops before M.
    EXPECT_EQ(Names(g.path->FindPath(g.at["S"], g.at["M"], false, false)), (Strings{"S", "a", "F", "b1", "b2"}));
    // With the waypoint in the start segment the part before it is empty: the lap begins at the waypoint.
    EXPECT_EQ(Names(g.path->GetLapPath(g.at["a"])), (Strings{"a", "F", "b1", "b2", "M", "d"}));
    EXPECT_EQ(Names(g.path->GetLapPath(g.at["d"])), (Strings{"S", "a", "F", "c1", "c2", "M", "d"}));
}

TEST_F(GraphPathTest, RandomLapTakesOneOfTheBranches) {
    auto g = fixtures::ForkMergeCircuit();
    g.path->Init();
    std::set<Strings> seen;
    for (int i = 0; i < 40; ++i) seen.insert(Names(g.path->GetLapPath(true, false)));
    EXPECT_EQ(seen, (std::set<Strings>{{"S", "a", "F", "b1", "b2", "M", "d"}, {"S", "a", "F", "c1", "c2", "M", "d"}}));
}

TEST_F(GraphPathTest, ClosedLoopAndOpenChainFormOneSegmentAndIgnoreArguments) {
    auto loop = fixtures::BuildGraph({{"S", {0, 0, 0}, {"a"}, true}, {"a", {10, 0, 0}, {"b"}}, {"b", {10, 0, 10}, {"S"}}});
    loop.path->Init();
    EXPECT_EQ(SegmentRuns(*loop.path), (Strings{"1: S a b S"}));
    EXPECT_EQ(Names(loop.path->GetLapPath(false, true)), (Strings{"S", "a", "b"}));

    auto chain = fixtures::OpenChain(5);
    chain.path->Init();
    EXPECT_EQ(SegmentRuns(*chain.path), (Strings{"1: w0 w1 w2 w3 w4"}));
    const Strings all{"w0", "w1", "w2", "w3", "w4"};
    EXPECT_EQ(Names(chain.path->GetLapPath(true, false)), all);
    EXPECT_EQ(Names(chain.path->FindPath(chain.at["w3"], chain.at["w1"], false, true)), all);
}

TEST_F(GraphPathTest, MissingPredecessorIsReportedInCareerOnly) {
    for (int mode : {0, 1}) {
        velmora::ShareData::gameMode = static_cast<velmora::GameMode>(mode);
        engine::LogCapture log;
        auto chain = fixtures::OpenChain(3);
        chain.path->Init();
        EXPECT_EQ(log.contains("PrevWaypoints count is 0  path[ Path ]  waypoint [ w0 ]", engine::LogLevel::Error), mode == 1);
        EXPECT_EQ(log.count(engine::LogLevel::Error), mode == 1 ? 1 : 0);
    }
}

TEST_F(GraphPathTest, GraphStartingAtAForkStillEndsBeforeTheStart) {
    // S forks into two branches that merge at M, which leads back to S.
    auto g = fixtures::BuildGraph({
        {"S", {0, 0, 0}, {"a", "b"}, true},
        {"a", {-5, 0, 10}, {"M"}},
        {"b", {5, 0, 10}, {"M"}},
        {"M", {0, 0, 20}, {"S"}},
    });
    g.path->Init();
    EXPECT_EQ(SegmentRuns(*g.path), (Strings{"1: S a M", "2: S b M", "3: S a M", "4: S b M", "5: M S"}));
    EXPECT_EQ(Names(g.path->GetLapPath(false, false)), (Strings{"S", "a", "M"}));

    // The main-line search cannot reach the closing segment here: logged, and the lap falls back to array order.
    engine::LogCapture log;
    EXPECT_EQ(Names(g.path->GetLapPath(false, true)), (Strings{"S", "a", "b", "M"}));
    EXPECT_TRUE(log.contains("the target cannot be reached", engine::LogLevel::Error));
}

TEST_F(GraphPathTest, MalformedGraphsLogInsteadOfCrashing) {
    // An open graph with a fork has only one segment holding the start.
    auto open = fixtures::BuildGraph({{"S", {0, 0, 0}, {"F"}, true}, {"F", {0, 0, 10}, {"x", "y"}}, {"x", {-5, 0, 20}, {}}, {"y", {5, 0, 20}, {}}});
    open.path->Init();
    {
        engine::LogCapture log;
        EXPECT_EQ(Names(open.path->GetLapPath(false, true)), (Strings{"S", "F", "x", "y"}));
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    }
    // A target on a branch the start cannot reach.
    {
        engine::LogCapture log;
        EXPECT_EQ(Names(open.path->FindPath(open.at["x"], open.at["y"], false, false)), (Strings{"S", "F", "x", "y"}));
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    }
    // No waypoints at all.
    engine::LogCapture log;
    auto empty = fixtures::BuildGraph({});
    empty.path->Init();
    EXPECT_TRUE(empty.path->GetLapPath(false, true).empty());
    EXPECT_EQ(empty.path->GetNearestWaypoint({0, 0, 0}), nullptr);
    EXPECT_EQ(empty.path->GetWaypointNum(nullptr), -1);
}

TEST_F(GraphPathTest, DestroyedWaypointsAreLeftOutOfSearches) {
    auto chain = fixtures::OpenChain(4);
    chain.path->Init();
    engine::Object::DestroyImmediate(chain.at["w2"]->gameObject());
    EXPECT_EQ(Names(chain.path->GetLapPath(false, true)), (Strings{"w0", "w1", "w3"}));
    EXPECT_EQ(chain.path->GetNearestWaypoint({0, 0, 21})->name(), "w3");
}

TEST_F(GraphPathTest, IndexAndNearestLookups) {
    auto g = fixtures::ForkMergeCircuit();
    g.path->Init();
    EXPECT_EQ(g.path->GetWaypointNum(g.at["S"]), 0);
    EXPECT_EQ(g.path->GetWaypointNum(g.at["M"]), 7);
    EXPECT_EQ(g.path->GetWaypointNum(g.at["d"]), -1);  // the last of the array, like an absent one
    EXPECT_EQ(g.path->GetWaypointNum(nullptr), -1);

    EXPECT_EQ(g.path->GetNearestWaypoint({1, 0, 11}), g.at["a"]);
    // b1 and c1 are equally far from (0, 0, 30): the earlier in the array wins.
    EXPECT_EQ(g.path->GetNearestWaypoint({0, 0, 30}), g.at["b1"]);
    // No distance limit.
    EXPECT_EQ(g.path->GetNearestWaypoint({0, 0, -1000}), g.at["S"]);
}

TEST_F(GraphPathTest, InactiveWaypointsAreNotCollected) {
    auto chain = fixtures::OpenChain(3);
    chain.at["w1"]->gameObject()->SetActive(false);
    chain.path->Init();
    EXPECT_EQ(Names(chain.path->GetWaypoints()), (Strings{"w0", "w2"}));
}

TEST(WaypointTest, PreviousIndexIsClampedAndNextIndexIsChecked) {
    engine::Engine engine;
    auto g = fixtures::ForkMergeCircuit();
    g.path->Init();
    velmora::Waypoint* m = g.at["M"];
    struct Case { int num; const char* expect; bool logged; };
    for (const Case& c : {Case{0, "b2", false}, Case{1, "c2", false}, Case{-3, "b2", true}, Case{5, "c2", true}}) {
        engine::LogCapture log;
        EXPECT_EQ(m->GetPrevWaypoint(c.num)->name(), c.expect) << c.num;
        EXPECT_EQ(log.contains("PrevWaypoints [" + std::to_string(c.num) + "] is CLAMPED!", engine::LogLevel::Error), c.logged);
    }
    EXPECT_EQ(g.at["F"]->GetNextWaypoint(1)->name(), "c1");
    EXPECT_THROW(g.at["F"]->GetNextWaypoint(2), std::out_of_range);
    EXPECT_THROW(g.at["F"]->GetNextWaypoint(-1), std::out_of_range);
}

TEST(SegmentTest, LengthAndIntermediateWaypoints) {
    engine::Engine engine;
    auto chain = fixtures::OpenChain(4);
    chain.path->Init();
    velmora::Segment& s = *chain.path->segments[0];
    EXPECT_FLOAT_EQ(s.GetLenght(), 30.0f);
    // Cached: moving a waypoint afterwards does not change it.
    chain.at["w3"]->transform()->SetPosition({0, 0, 100});
    EXPECT_FLOAT_EQ(s.GetLenght(), 30.0f);
    EXPECT_EQ(Names(*s.GetIntermediateWaypoints()), (Strings{"w1", "w2"}));

    velmora::Segment one(chain.at["w0"]);
    EXPECT_FLOAT_EQ(one.GetLenght(), 0.0f);
    EXPECT_FALSE(one.GetIntermediateWaypoints().has_value());
    EXPECT_EQ(one.name, "");
    velmora::Segment empty(velmora::WaypointList{});
    EXPECT_THROW(empty.GetFirstWaypoint(), std::out_of_range);
    EXPECT_THROW(empty.GetLastWaypoint(), std::out_of_range);
}

}  // namespace
