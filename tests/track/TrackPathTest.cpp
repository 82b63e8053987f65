/*
 * Checks how a path over waypoints measures its length and steps from one waypoint to the next,
 * closed into a loop or left as an open line. The fixture lays out four corners of a square, so
 * the expected lengths are sums of sides of 10 and, at times, one diagonal. Whether a path closes
 * depends on a global flag in the shared data, not on the path object, so the tests set that flag
 * themselves before they compare lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "fixtures/track/GraphBuilder.h"
#include "data/ShareData.h"
#include "track/TrackPath.h"

namespace {

/// The corners of a square of side 10, in driving order.
class TrackPathTest : public ::testing::Test {
protected:
    // The corners are given no successors, so the order of the list alone decides which points are
    // neighbours.
    void SetUp() override {
        square = fixtures::BuildGraph({{"p0", {0, 0, 0}, {}}, {"p1", {10, 0, 0}, {}}, {"p2", {10, 0, 10}, {}}, {"p3", {0, 0, 10}, {}}});
        for (const char* n : {"p0", "p1", "p2", "p3"}) list.emplace_back(square.at[n]);
    }
    // Declared first, so it is built before the graph and the list and destroyed after both.
    engine::Engine engine;
    fixtures::Graph square;
    velmora::WaypointList list;
};

TEST_F(TrackPathTest, SquareAsClosedLoop) {
    velmora::ShareData::IsGeneratedTrack = false;
    velmora::TrackPath path(list);
    const float diagonal = std::sqrt(200.0f);
    EXPECT_TRUE(velmora::TrackPath::IsCircle());
    EXPECT_EQ(path.GetWaypointsCount(), 4);
    EXPECT_FLOAT_EQ(path.GetLenghtPath(), 40.0f);
    EXPECT_FLOAT_EQ(path.DistanceToEnd(0), 40.0f);
    EXPECT_FLOAT_EQ(path.DistanceToEnd(2), 20.0f);
    // One waypoint is cut from the end: p0 to p1 to p2 makes 20, and the closing stretch then runs
    // from p2 straight back to p0.
    EXPECT_FLOAT_EQ(path.DistanceToEnd(0, 1), 20.0f + diagonal);
    EXPECT_FLOAT_EQ(path.DistanceToEnd(3, 1), diagonal);  // the sum part is 0 at or past the end
    EXPECT_FLOAT_EQ(path.GetQuickRaceLenghtPath(), 20.0f + diagonal);
    // Counted from index 1, not 0: p1 to p2 to p3 is 20, and indices 0 and 1 both give 0.
    EXPECT_FLOAT_EQ(path.DistanceToStart(3), 20.0f);
    EXPECT_FLOAT_EQ(path.DistanceToStart(1), 0.0f);
    EXPECT_FLOAT_EQ(path.DistanceToStart(0), 0.0f);
    EXPECT_EQ(path.NextWaypoint(2), 3);
    EXPECT_EQ(path.NextWaypoint(3), 0);
    EXPECT_EQ(path.PreWaypoint(1), 0);
    EXPECT_EQ(path.PreWaypoint(0), 3);
}

TEST_F(TrackPathTest, SquareAsOpenLineOnAGeneratedTrack) {
    velmora::ShareData::IsGeneratedTrack = true;
    velmora::TrackPath path(list);
    EXPECT_FALSE(velmora::TrackPath::IsCircle());
    EXPECT_FLOAT_EQ(path.DistanceToEnd(0), 30.0f);
    EXPECT_FLOAT_EQ(path.GetLenghtPath(), 30.0f);
    // Open and without the last waypoint, only p0 to p1 to p2 is left.
    EXPECT_FLOAT_EQ(path.GetQuickRaceLenghtPath(), 20.0f);
    EXPECT_FLOAT_EQ(path.DistanceToStart(3), 20.0f);
    EXPECT_EQ(path.NextWaypoint(3), 3);
    EXPECT_EQ(path.PreWaypoint(0), 0);
    // The flag is read at every call, not when the path was filled.
    velmora::ShareData::IsGeneratedTrack = false;
    EXPECT_EQ(path.NextWaypoint(3), 0);
}

TEST_F(TrackPathTest, PositionsAndOutOfRangeIndices) {
    velmora::TrackPath path(list);
    EXPECT_EQ(path.WaypointPosition(2), engine::Vector3(10, 0, 10));
    {
        engine::LogCapture log;
        // The index just past the end is logged and answered with zero, while a negative one
        // throws.
        EXPECT_EQ(path.WaypointPosition(4), engine::Vector3::zero);
        EXPECT_TRUE(log.contains("Argument is out of range:  waypoints[ 4 ]", engine::LogLevel::Error));
    }
    EXPECT_THROW(path.WaypointPosition(-1), std::out_of_range);
    EXPECT_THROW(path.DistanceToEnd(-1), std::out_of_range);
    EXPECT_THROW(path.DistanceToStart(7), std::out_of_range);

    // A lap that never got its waypoints (content that failed to build) measures 0, closed or open.
    for (bool generated : {false, true}) {
        velmora::ShareData::IsGeneratedTrack = generated;
        velmora::TrackPath empty{velmora::WaypointList{}};
        EXPECT_FLOAT_EQ(empty.GetLenghtPath(), 0.0f);
        EXPECT_FLOAT_EQ(empty.GetQuickRaceLenghtPath(), 0.0f);
    }
}

TEST_F(TrackPathTest, ReverseAndTheStickyQuickRaceLength) {
    velmora::ShareData::IsGeneratedTrack = true;
    velmora::TrackPath path;
    // A path that was never filled reports -1, unlike the 0 of one filled with an empty list.
    EXPECT_FLOAT_EQ(path.GetLenghtPath(), -1.0f);
    path.reverse = true;
    // The order is turned while filling, so reverse has to be set before this call.
    path.SetWaypoints(velmora::WaypointList{list[0], list[1], list[2]});
    EXPECT_EQ(fixtures::Names(path.waypoints), (std::vector<std::string>{"p2", "p1", "p0"}));
    EXPECT_FLOAT_EQ(path.GetLenghtPath(), 20.0f);
    EXPECT_FLOAT_EQ(path.GetQuickRaceLenghtPath(), 10.0f);

    // Re-routing refills the same path: the whole length follows, the quick-race length stays.
    path.reverse = false;
    path.SetWaypoints(list);
    EXPECT_EQ(path.GetWaypointsCount(), 4);
    EXPECT_FLOAT_EQ(path.GetLenghtPath(), 30.0f);
    // Measured afresh, four open waypoints would give 20; the 10 is still p2 to p1 from the first
    // fill.
    EXPECT_FLOAT_EQ(path.GetQuickRaceLenghtPath(), 10.0f);
}

}  // namespace
