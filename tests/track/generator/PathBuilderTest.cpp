/*
 * Tests how waypoint markers on the track's pieces become one linked chain under the path object.
 * A small level is built by hand with pieces at chosen places and headings, the builder is run on
 * its root, and the resulting children are checked for name, position and links. Together the
 * cases cover a piece laid backwards, an inactive piece, gaps in the numbering, repeated builds
 * and a track that gives no markers at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "track/GraphPath.h"
#include "track/PathBuilder.h"
#include "track/Waypoint.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using velmora::Waypoint;

namespace {

// The members depend on their order: the root is created first because the track, the path and the
// builder are all attached to it.
struct Level {
    GameObject* root = GameObject::Create("Level");
    GameObject* track = GameObject::Create("Track", root->transform());
    GameObject* path = GameObject::Create("Path", root->transform());
    velmora::PathBuilder* builder = root->AddComponent<velmora::PathBuilder>();

    // Each marker is a number and a local z. The number goes into the object's name, so a test can
    // leave one out and create a gap.
    GameObject* piece(const Vector3& at, float heading, const std::vector<std::pair<int, float>>& markers) {
        GameObject* p = GameObject::Create("Piece", track->transform());
        p->transform()->SetLocalPosition(at);
        p->transform()->SetLocalRotation(engine::Quaternion::Euler(0, heading, 0));
        for (const auto& [number, z] : markers) {
            GameObject* m = GameObject::Create("Waypoint_" + std::to_string(number), p->transform());
            m->transform()->SetLocalPosition({0, 0, z});
        }
        return p;
    }
    std::vector<engine::Transform*> chain() const { return path->transform()->childrenSnapshot(); }
};

// Compares world positions, with a small tolerance because a turned piece does not land on exact
// values.
void ExpectAt(const engine::Transform* t, const Vector3& p) {
    EXPECT_NEAR(t->position().x, p.x, 1e-4f);
    EXPECT_NEAR(t->position().y, p.y, 1e-4f);
    EXPECT_NEAR(t->position().z, p.z, 1e-4f);
}

}  // namespace

TEST(PathBuilderTest, ChainsTwoPiecesReversingTheOneLaidBackwardsAndSkipsInactivePieces) {
    engine::Engine engine;
    Level level;
    level.piece({0, 0, 0}, 0, {{1, 0}, {2, 5}, {3, 10}});
    // If this piece were not skipped, its markers would show up as points at x 50.
    level.piece({50, 0, 0}, 0, {{1, 0}, {2, 10}})->SetActive(false);
    level.piece({0, 0, 30}, 180, {{1, 0}, {2, 10}});  // its markers sit at z 30 then 20
    LogCapture log;
    level.builder->updatePath(level.root);

    const auto chain = level.chain();
    ASSERT_EQ(chain.size(), 6u);
    // The first piece ends at z 10. Of the turned piece's markers, 20 is nearer than 30, so that
    // piece is walked in reverse. The end point lies 100 beyond the last marker, along the
    // direction from 20 to 30: 130.
    const Vector3 expected[] = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 130}};
    for (size_t i = 0; i < chain.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chain[i]->name(), "Waypoint_" + std::to_string(i + 1));
        ExpectAt(chain[i], expected[i]);
    }
    // Stops before the fifth waypoint, whose link leads to the second record on the end object.
    // GetComponent would return the first record there, so that link is checked on its own below.
    for (size_t i = 0; i + 2 < chain.size(); ++i) {
        Waypoint* w = chain[i]->GetComponent<Waypoint>();
        ASSERT_EQ(w->NextWaypoints.size(), 1u);
        EXPECT_EQ(w->NextWaypoints[0].get(), chain[i + 1]->GetComponent<Waypoint>());
        EXPECT_EQ(w->IsStart, i == 0);
    }
    // The end point carries the copied, unlinked record first and the linked one second.
    const auto end = chain[5]->gameObject()->GetComponents<Waypoint>();
    ASSERT_EQ(end.size(), 2u);
    EXPECT_TRUE(end[0]->NextWaypoints.empty());
    EXPECT_TRUE(end[0]->PrevWaypoints.empty());
    EXPECT_FALSE(end[0]->IsStart);
    Waypoint* fifth = chain[4]->GetComponents<Waypoint>()[0];
    ASSERT_EQ(fifth->NextWaypoints.size(), 1u);
    // The chain must continue into the linked record; the unlinked copy in front of it has no
    // neighbours.
    EXPECT_EQ(fifth->NextWaypoints[0].get(), end[1]);
    EXPECT_NE(level.path->GetComponent<velmora::GraphPath>(), nullptr);
    EXPECT_TRUE(log.contains("Path has updated from track's elements", LogLevel::Info));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST(PathBuilderTest, MarkersAfterAGapAreIgnoredAndARebuildStartsFromEmpty) {
    engine::Engine engine;
    Level level;
    // Marker 2 is missing, so the search by number ends after marker 1 and marker 3 is not
    // reached.
    level.piece({0, 0, 0}, 0, {{1, 0}, {3, 10}});
    level.builder->updatePath(level.root);
    // The second run must clear the first one's chain and reuse the graph component; otherwise the
    // counts below would double.
    level.builder->updatePath(level.root);
    const auto chain = level.chain();
    // One marker and the end point.
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[1]->name(), "Waypoint_2");
    ExpectAt(chain[1], {0, 0, 0});  // a single marker gives no direction: the end point stays on it
    EXPECT_EQ(level.path->GetComponents<velmora::GraphPath>().size(), 1u);
}

TEST(PathBuilderTest, TrackWithoutMarkersOrPiecesLogsAnErrorAndAddsNoEndPoint) {
    engine::Engine engine;
    {
        Level level;
        level.piece({0, 0, 0}, 0, {});
        // Opened after the piece is in place, so the single error counted comes from the update.
        LogCapture log;
        level.builder->updatePath(level.root);
        EXPECT_TRUE(level.chain().empty());
        EXPECT_EQ(log.count(LogLevel::Error), 1);
    }
    {
        Level level;
        LogCapture log;
        // Here the track has no pieces at all, and the outcome must match that of a piece without
        // markers: an empty chain and one error.
        level.builder->updatePath(level.root);
        EXPECT_TRUE(level.chain().empty());
        EXPECT_EQ(log.count(LogLevel::Error), 1);
    }
}
