#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RaceSceneFixture.h"
#include "data/RegisterDataComponents.h"
#include "engine/audio/AudioContent.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/render/RenderContent.h"
#include "engine/core/Object.h"
#include "engine/ui/UiContent.h"
#include "framework/FrameworkContent.h"
#include "race/RaceContent.h"
#include "race/ShippedCampaign.h"
#include "race/ai/AIContent.h"
#include "race/flow/VelmoraContent.h"
#include "race/hazards/PistonController.h"
#include "race/hazards/SawBladeController.h"
#include "race/hazards/SawController.h"
#include "race/vehicles/Obstacle.h"
#include "race/screens/RaceScreensContent.h"
#include "race/vehicles/VehicleContent.h"
#include "services/ServicesContent.h"
#include "track/GraphPath.h"
#include "track/LevelInfo.h"
#include "track/RoadElement.h"
#include "track/TrackComponents.h"
#include "track/TrackGenerator.h"
#include "track/Waypoint.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;

namespace {

constexpr int kRoadLayer = 9;
// Clearing bit 0 leaves all other layers in the mask, so a probe can also land on something that
// is not road; the layer is therefore checked separately after a hit.
constexpr int kGroundProbeMask = ~1;  // the cars' ground probe: every layer but the first
const char* const kThemes[] = {"01-beginners", "02-derby", "03-twenty_century", "04-winter_olympics",
                               "05-paris_dakar"};

using race_test::CampaignScenes;

class RaceSceneTest : public scenefx::RaceSceneFixture {
protected:
    /// The first Priority 0 graph over the roots in file order, as the race set-up picks it.
    static velmora::GraphPath* RaceGraph() {
        for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            for (auto* g : root->GetComponentsInChildren<velmora::GraphPath>())
                if (g->Priority == 0) return g;
        // Reached when no graph has priority 0; callers must check for null before they use the
        // result.
        return nullptr;
    }

    /// Where the ground probe lands below a point, or nothing.
    static bool Ground(const Vector3& above, engine::RaycastHit& hit) {
        // The ray starts 3 above the point and is 10 long, so it finds ground from 3 above to 7
        // below. The start above the point lets it meet a road that lies slightly higher than
        // expected.
        return engine::Physics::Raycast(above + Vector3{0, 3, 0}, Vector3{0, -1, 0}, hit, 10.0f, kGroundProbeMask);
    }

    /// Every waypoint and every point halfway to the next stands on road just below it: no gap, step or
    /// seam under the driving line, bridges included. On the campaign's laid roads (`laid`) the markers also
    /// follow each other closely, so no stretch of the line runs over bare ground between pieces.
    static void ExpectDrivableLine(const velmora::WaypointList& lap, bool laid = false) {
        for (size_t i = 0; i + 1 < lap.size(); ++i) {
            const Vector3 a = lap[i]->GetPosition();
            const Vector3 b = lap[i + 1]->GetPosition();
            if (laid) {
                EXPECT_LT((b - a).magnitude(), 30.0f) << lap[i]->name() << " to " << lap[i + 1]->name();
            }
            for (float f : {0.0f, 0.5f}) {
                const Vector3 p = a + (b - a) * f;
                engine::RaycastHit hit;
                ASSERT_TRUE(Ground(p, hit)) << "no ground under " << lap[i]->name() << " + " << f;
                EXPECT_EQ(hit.collider->gameObject()->layer(), kRoadLayer) << lap[i]->name();
                // Halfway, a ramp (1 in 5 at most) may have bent the road up or down since either end.
                const float bend = f == 0.0f ? 0.0f : 0.2f * (b - a).magnitude() * 0.5f;
                const float low = std::min(a.y, f == 0.0f ? a.y : b.y) - 0.5f - bend;
                const float high = std::max(a.y, f == 0.0f ? a.y : b.y) - 0.5f + bend;
                EXPECT_GE(hit.point.y, low - 0.05f) << "under " << lap[i]->name() << " + " << f;
                EXPECT_LE(hit.point.y, high + 0.05f) << "under " << lap[i]->name() << " + " << f;
            }
        }
    }

    /// Six grid slots, each on road and behind the start line in the start heading.
    static void ExpectGrid(const velmora::Waypoint* start) {
        GameObject* grid = GameObject::Find("Level/SpawnPoints");
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->transform()->childCount(), 6);
        for (int i = 0; i < 6; ++i) {
            engine::Transform* slot = grid->transform()->GetChild(i);
            SCOPED_TRACE(slot->name());
            const Vector3 ahead = slot->rotation() * Vector3{0, 0, 1};
            // The distance to the start line measured along the slot's own heading. A slot at z =
            // -10 that faces +z towards a start at z = 0 gives 10; one that faces away gives a
            // negative value and fails, so position and heading are checked together.
            const float behind = Vector3::Dot(start->GetPosition() - slot->position(), ahead);
            EXPECT_GT(behind, 5.0f);
            EXPECT_LT(behind, 60.0f);
            engine::RaycastHit hit;
            ASSERT_TRUE(Ground(slot->position(), hit));
            // Just above the road: a car dropped from higher lands hard enough to shed cubes.
            EXPECT_GE(slot->position().y - hit.point.y, 0.0f);
            EXPECT_LE(slot->position().y - hit.point.y, 0.55f);
        }
    }

    // The four surfaces must be present, carry the channel number of their place in the list and
    // be four separate objects. A shared one would let a change to one channel reach another.
    static void ExpectFourSurfaces() {
        GameObject* level = GameObject::Find("Level");
        ASSERT_NE(level, nullptr);
        auto* info = level->GetComponent<velmora::LevelInfo>();
        ASSERT_NE(info, nullptr);
        const std::shared_ptr<velmora::RoadSurface> surfaces[] = {info->redChanelSurface, info->greenChanelSurface,
                                                                  info->blueChanelSurface, info->alphaChanelSurface};
        for (int c = 0; c < 4; ++c) {
            ASSERT_NE(surfaces[c], nullptr);
            EXPECT_EQ(static_cast<int>(surfaces[c]->roadChanel), c);
            for (int d = 0; d < c; ++d) EXPECT_NE(surfaces[c], surfaces[d]);
        }
        // Road grip as authored, lowered once by the weather.
        EXPECT_LE(info->redChanelSurface->traction, 1.0f);
        // The weather scales both alike, so the authored order holds: in snow 0.5 and 0.25 become
        // 0.3 and 0.15.
        EXPECT_GT(info->redChanelSurface->traction, info->alphaChanelSurface->traction);
    }

    static void ExpectSceneFrame() {
        EXPECT_NE(GameObject::FindWithTag("MainCamera"), nullptr);
        EXPECT_NE(GameObject::Find("Directional Light"), nullptr);
        EXPECT_NE(GameObject::Find("Environment"), nullptr);
        EXPECT_NE(GameObject::Find("SoundPlayer"), nullptr);
    }
};

}  // namespace

TEST_F(RaceSceneTest, EveryThemeSceneGeneratesADrivableTrackForThreeSeeds) {
    for (const char* theme : kThemes) {
        for (int seed : {1, 7, 2147483645}) {
            SCOPED_TRACE(std::string(theme) + " seed " + std::to_string(seed));
            engine::Engine engine;
            LogCapture log;
            LoadRaceScene(theme, engine);
            GameObject* level = GameObject::Find("Level");
            ASSERT_NE(level, nullptr);
            GameObject* track = GameObject::Find("Level/Track");
            GameObject* path = GameObject::Find("Level/Path");
            ASSERT_NE(track, nullptr);
            ASSERT_NE(path, nullptr);
            for (GameObject* child : {track, path}) {
                EXPECT_EQ(child->transform()->localPosition(), Vector3::zero);
                EXPECT_EQ(child->transform()->localScale(), Vector3::one);
            }
            // The race picks its graph before generating: the authored one on "Path" must be it.
            velmora::GraphPath* graph = RaceGraph();
            ASSERT_NE(graph, nullptr);
            EXPECT_EQ(graph->gameObject(), path);

            auto* generator = level->GetComponent<velmora::TrackGenerator>();
            ASSERT_NE(generator, nullptr);
            generator->Generate(seed);
            engine.RunFrames(2);
            EXPECT_GT(generator->rule().trackList.size(), 60u);
            EXPECT_EQ(generator->rule().level, 0);

            graph->Init();
            const velmora::WaypointList lap = graph->GetLapPath(false, true);
            ASSERT_GT(lap.size(), 100u);
            EXPECT_TRUE(lap.front()->IsStart);
            // The end point is the run-out beyond the last marker, in the air over the ground; the line to it
            // is left out.
            ExpectDrivableLine(velmora::WaypointList(lap.begin(), lap.end() - 2));
            ExpectGrid(lap.front().get());
            ExpectFourSurfaces();
            ExpectSceneFrame();
            EXPECT_EQ(log.count(LogLevel::Error), 0) << FirstError(log);
            EXPECT_EQ(log.count(LogLevel::Exception), 0);
        }
    }
}

TEST_F(RaceSceneTest, EveryCampaignSceneIsAClosedLapFromItsOnlyStart) {
    const auto scenes = CampaignScenes();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        engine::Engine engine;
        LogCapture log;
        LoadRaceScene(scene, engine, 2);
        // The race screens fade through the scene's own overlay.
        EXPECT_NO_THROW(cobrill::ScreenOverlay::instance());
        velmora::GraphPath* graph = RaceGraph();
        ASSERT_NE(graph, nullptr);
        graph->Init();
        const velmora::WaypointList& all = graph->GetWaypoints();
        ASSERT_GT(all.size(), 20u);
        int starts = 0;
        for (const auto& w : all) starts += w->IsStart ? 1 : 0;
        EXPECT_EQ(starts, 1);
        EXPECT_TRUE(all.front()->IsStart);

        const velmora::WaypointList lap = graph->GetLapPath(false, true);
        EXPECT_EQ(lap.front().get(), all.front().get());
        // Closed: the last waypoint of the lap leads back to the start. Every waypoint has one before it, but
        // where a fork's branches meet again, and a fork leads to two.
        ASSERT_EQ(lap.back()->NextWaypoints.size(), 1u);
        EXPECT_EQ(lap.back()->NextWaypoints[0].get(), all.front().get());
        int forks = 0, merges = 0;
        for (const auto& w : all) {
            EXPECT_GE(w->PrevWaypoints.size(), 1u) << w->name();
            EXPECT_LE(w->PrevWaypoints.size(), 2u) << w->name();
            EXPECT_LE(w->NextWaypoints.size(), 2u) << w->name();
            forks += w->NextWaypoints.size() == 2 ? 1 : 0;
            merges += w->PrevWaypoints.size() == 2 ? 1 : 0;
        }
        EXPECT_EQ(forks, merges);
        if (forks == 0) {
            EXPECT_EQ(lap.size(), all.size());
        }

        velmora::WaypointList loop = lap;
        loop.push_back(lap.front());
        ExpectDrivableLine(loop, true);
        // A player on another branch is re-routed over it: the lap through any of its waypoints passes it once
        // and is as drivable as the main one.
        for (const auto& w : all) {
            if (std::any_of(lap.begin(), lap.end(), [&](const auto& v) { return v.get() == w.get(); })) continue;
            SCOPED_TRACE(w->name());
            velmora::WaypointList through = graph->GetLapPath(w.get());
            EXPECT_EQ(through.front().get(), all.front().get());
            EXPECT_EQ(std::count_if(through.begin(), through.end(), [&](const auto& v) { return v.get() == w.get(); }), 1);
            through.push_back(through.front());
            ExpectDrivableLine(through, true);
        }
        ExpectGrid(lap.front().get());
        ExpectFourSurfaces();
        ExpectSceneFrame();
        EXPECT_EQ(log.count(LogLevel::Error), 0) << FirstError(log);
    }
}

// The factory's machines stand where they cut into the road: each blade's reach, wherever its rail carries
// it, covers the lane next to it, and the piston's ram strokes out over the road, in the piston's own axes.
TEST_F(RaceSceneTest, TheFactorysBladesAndPistonReachTheRoad) {
    engine::Engine engine;
    engine::SceneManager::LoadScene("20-factory");
    engine.RunFrames(2);
    velmora::GraphPath* graph = RaceGraph();
    ASSERT_NE(graph, nullptr);
    graph->Init();
    const velmora::WaypointList lap = graph->GetLapPath(false, true);
    ASSERT_GT(lap.size(), 2u);
    // Horizontal distance from a point to the lap's centre line.
    auto offRoadCentre = [&lap](const Vector3& p) {
        float best = 1e9f;
        for (size_t i = 0; i < lap.size(); ++i) {
            Vector3 a = lap[i]->GetPosition(), b = lap[(i + 1) % lap.size()]->GetPosition();
            a.y = b.y = 0;
            const Vector3 q{p.x, 0, p.z};
            const Vector3 ab = b - a;
            const float t = std::clamp(Vector3::Dot(q - a, ab) / std::max(ab.sqrMagnitude(), 1e-6f), 0.0f, 1.0f);
            best = std::min(best, (q - (a + ab * t)).magnitude());
        }
        return best;
    };
    constexpr float kHalfRoad = 6.0f;
    int blades = 0;
    for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        for (SawBladeController* blade : root->GetComponentsInChildren<SawBladeController>()) {
            SCOPED_TRACE(blade->gameObject()->name());
            ++blades;
            const float reach = blade->GetComponent<Obstacle>()->GetRadius();
            std::vector<Vector3> stations{blade->transform()->position()};
            if (auto* rail = blade->transform()->parent()->GetComponent<SawController>()) {
                stations.clear();
                for (float f : {0.0f, 0.5f, 1.0f})
                    stations.push_back(rail->transform()->TransformPoint(Vector3::forward * (f * rail->_length)) +
                                       Vector3::up * blade->transform()->localPosition().y);
            }
            for (const Vector3& at : stations) {
                const float d = offRoadCentre(at);
                EXPECT_LT(d, kHalfRoad) << "the blade stands beyond the road edge";
                EXPECT_LT(d - reach, kHalfRoad - 1.0f) << "its reach stops short of the lane";
            }
        }
        for (PistonController* piston : root->GetComponentsInChildren<PistonController>()) {
            const Vector3 open = piston->transform()->TransformPoint(piston->_openPosition);
            const Vector3 closed = piston->transform()->TransformPoint(piston->_closedPosition);
            EXPECT_LT(offRoadCentre(open), kHalfRoad - 1.0f) << "the open ram stays off the road";
            EXPECT_GT(offRoadCentre(closed), kHalfRoad) << "the closed ram stands in the road";
        }
    }
    EXPECT_EQ(blades, 3);
}

// Takes the number of waypoints and the greatest height as a rough fingerprint of a layout. Two
// different layouts can share it, so the test asks for half of the scenes to be distinct and not
// for all.
TEST_F(RaceSceneTest, CampaignLayoutsDiffer) {
    std::vector<std::pair<size_t, float>> shapes;
    for (const std::string& scene : CampaignScenes()) {
        engine::Engine engine;
        engine::SceneManager::LoadScene(scene);
        engine.RunFrames(1);
        velmora::GraphPath* graph = RaceGraph();
        ASSERT_NE(graph, nullptr);
        float top = 0;
        for (const auto& w : graph->GetWaypoints()) top = std::max(top, w->GetPosition().y);
        const std::pair<size_t, float> shape{graph->GetWaypoints().size(), top};
        shapes.push_back(shape);
    }
    int raised = 0;
    // Waypoints float 0.5 above the road, so on level ground at height 0 they stay well under 2,
    // while a bridge 4 high lifts them to 4.5.
    for (size_t i = 0; i < shapes.size(); ++i) raised += shapes[i].second > 2.0f ? 1 : 0;
    EXPECT_GE(raised, 3) << "a bridge here and there";
    // Sorting has to come first, because unique drops equal neighbours and would miss equal shapes
    // that stand apart.
    std::sort(shapes.begin(), shapes.end());
    EXPECT_GE(std::unique(shapes.begin(), shapes.end()) - shapes.begin(), static_cast<long>(shapes.size() / 2));
}

TEST_F(RaceSceneTest, RoadPiecesAreGroundAcrossTheirWidthAndKerbsHoldCarsOn) {
    // Placed turned and raised, so that a collider that ignores its object's pose shows.
    struct Case {
        const char* piece;
        float rise;  // height gained over the piece
    };
    const Case cases[] = {{"Road", 0},        {"Road Start", 0},        {"Road Blank", 0},
                          {"Road Left", 0},   {"Road Right", 0},        {"Road Bridge Up", 4},
                          {"Road Bridge", 0}, {"Road Bridge End", -4},  {"Road Blind Start Blank", 0},
                          {"Road Blind End Blank", 0}};
    const float yaw = 30.0f;
    const Vector3 origin{40, 8, -25};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        engine::Engine engine;
        auto prefab = engine::Resources::Load<GameObject>(std::string("RoadElements/Prefabs/") + c.piece);
        ASSERT_NE(prefab, nullptr);
        GameObject* piece = engine::Object::Instantiate(prefab.get());
        piece->transform()->SetPositionAndRotation(origin, engine::Quaternion::Euler(0, yaw, 0));
        engine.RunFrames(1);
        const std::string name = c.piece;
        const float turn = name.find("Left") != std::string::npos ? -1.0f
                           : name.find("Right") != std::string::npos ? 1.0f : 0.0f;
        const bool curve = turn != 0.0f;
        // The centre line of a curve is an arc of 45 degrees over the piece's 20 units.
        const float radius = 20.0f / (3.14159265f / 4.0f);
        for (float along : {0.5f, 2.0f, 7.0f, 10.0f, 13.0f, 18.0f, 19.5f}) {
            for (float across : {-5.8f, -3.0f, 0.0f, 3.0f, 5.8f}) {
                Vector3 local{across, c.rise * along / 20.0f, along};
                if (name.find("Blind") != std::string::npos && (along < 1.0f || along > 19.0f)) continue;  // the wall
                if (curve) {
                    const float a = along / radius;
                    local = Vector3{turn * radius * (1 - std::cos(a)) + across * std::cos(a), 0,
                                    radius * std::sin(a) - turn * across * std::sin(a)};
                }
                const Vector3 at = piece->transform()->TransformPoint(local);
                engine::RaycastHit hit;
                ASSERT_TRUE(Ground(at, hit)) << along << ", " << across;
                EXPECT_NEAR(hit.point.y, at.y, 0.05f) << along << ", " << across;
                EXPECT_EQ(hit.collider->gameObject()->layer(), kRoadLayer);
            }
        }
        // A car sliding sideways meets a wall on either side, also one thrown well above the painted kerb, so that
        // it slides on rather than landing behind the kerb. All along the piece the wall's face stands at the road's
        // edge: where two of its colliders meet on a bend, neither juts out into the road for a car sliding along
        // the wall to run into.
        for (float along = 0.5f; along < 20.0f; along += 0.5f) {
            if (name.find("Blind") != std::string::npos && (along < 1.0f || along > 19.0f)) continue;
            const float a = curve ? along / radius : 0.0f;
            const Vector3 centre = curve ? Vector3{turn * radius * (1 - std::cos(a)), 0, radius * std::sin(a)}
                                         : Vector3{0, 0, along};
            for (float side : {-1.0f, 1.0f}) {
                for (float height : {0.6f, 2.8f}) {
                    const Vector3 from =
                        piece->transform()->TransformPoint(centre + Vector3{0, height + c.rise * along / 20.0f, 0});
                    const Vector3 out =
                        piece->transform()->TransformDirection({side * std::cos(a), 0, -side * turn * std::sin(a)});
                    engine::RaycastHit hit;
                    ASSERT_TRUE(engine::Physics::Raycast(from, out, hit, 10.0f)) << along << " " << side << " at " << height;
                    EXPECT_NEAR(hit.distance, 6.0f, 0.08f) << along << " " << side << " at " << height;
                }
            }
        }
    }
}

TEST_F(RaceSceneTest, ForkAndMergeCarryBothLanesWithKerbsOutsideAndAnOpenIslandBetween) {
    // A lane's centre runs from the single road's line to 9 units beside it over the piece's 40, easing out
    // and in (a merge the other way round).
    const float length = 40.0f, offset = 9.0f;
    auto laneX = [&](float side, float t, bool merge) {
        const float u = merge ? 1.0f - t : t;
        return side * offset * u * u * (3.0f - 2.0f * u);
    };
    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "Road Merge" : "Road Fork");
        engine::Engine engine;
        auto prefab = engine::Resources::Load<GameObject>(merge ? "RoadElements/Prefabs/Road Merge"
                                                                : "RoadElements/Prefabs/Road Fork");
        ASSERT_NE(prefab, nullptr);
        GameObject* piece = engine::Object::Instantiate(prefab.get());
        piece->transform()->SetPositionAndRotation({-30, 2, 15}, engine::Quaternion::Euler(0, -45, 0));
        engine.RunFrames(1);
        for (float side : {-1.0f, 1.0f}) {
            for (float t : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f}) {
                for (float across : {-5.0f, 0.0f, 5.0f}) {
                    const Vector3 at = piece->transform()->TransformPoint({laneX(side, t, merge) + across, 0, t * length});
                    engine::RaycastHit hit;
                    ASSERT_TRUE(Ground(at, hit)) << side << " " << t << " " << across;
                    EXPECT_NEAR(hit.point.y, at.y, 0.05f);
                    EXPECT_EQ(hit.collider->gameObject()->layer(), kRoadLayer);
                }
            }
            // At the split end each lane has its outer kerb; towards the island nothing stands, so a car pushed
            // into the wrong lane can still cross to its own.
            const float t = merge ? 0.02f : 0.98f;
            const Vector3 from = piece->transform()->TransformPoint({laneX(side, t, merge), 0.6f, t * length});
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(from, piece->transform()->TransformDirection({side, 0, 0}), hit, 10.0f))
                << side;
            EXPECT_NEAR(hit.distance, 6.0f, 0.3f) << side;
            EXPECT_FALSE(engine::Physics::Raycast(from, piece->transform()->TransformDirection({-side, 0, 0}), hit, 12.0f))
                << side;
        }
        // Where the single road is, nothing stands across it.
        const float t = merge ? 0.95f : 0.05f;
        const Vector3 from = piece->transform()->TransformPoint({-5.5f, 0.6f, t * length});
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(from, piece->transform()->TransformDirection({1, 0, 0}), hit, 20.0f));
        EXPECT_GT(hit.distance, 11.0f);
        // The lap's fork (or merge) point on the single road, and two markers along each lane.
        for (const char* marker : {"Waypoint_1", "LaneLeft_1", "LaneLeft_2", "LaneRight_1", "LaneRight_2"})
            EXPECT_NE(piece->transform()->Find(marker), nullptr) << marker;
    }
}

TEST_F(RaceSceneTest, AGroundTileIsGroundToItsEdgesWithItsTopAtLocalZero) {
    engine::Engine engine;
    auto prefab = engine::Resources::Load<GameObject>("RoadElements/Prefabs/Ground Tile");
    ASSERT_NE(prefab, nullptr);
    GameObject* tile = engine::Object::Instantiate(prefab.get());
    // Moved away from the origin so that the tile's own position counts: the probes run from 331
    // to 989 in x and from -989 to -331 in z. The height of -0.01 must come back as the height of
    // the hit.
    tile->transform()->SetPosition({660, -0.01f, -660});
    engine.RunFrames(1);
    for (float x : {-329.0f, -1.0f, 0.0f, 1.0f, 200.0f, 329.0f})
        for (float z : {-329.0f, 0.0f, 150.0f, 329.0f}) {
            engine::RaycastHit hit;
            ASSERT_TRUE(Ground(Vector3{660 + x, 0, -660 + z}, hit)) << x << ", " << z;
            EXPECT_NEAR(hit.point.y, -0.01f, 0.01f);
            // The ground tile is on the same layer as the road pieces, so the layer alone does not
            // tell the two apart.
            EXPECT_EQ(hit.collider->gameObject()->layer(), kRoadLayer);
        }
}

// Goes from JSON text to a built tree to a placed copy, and checks the copy's values, its links
// and that it shares no surface with the tree it came from.
TEST_F(RaceSceneTest, GraphAndLevelFieldsReadFromAFileAndSurvivePlacing) {
    const auto document = nlohmann::ordered_json::parse(R"~({"objects": [{
        "name": "Level",
        "components": [{"type": "LevelInfo", "fields": {
            "wather": 60, "isNight": true, "levelRect": [-200, -300, 400, 600],
            "redChanelSurface": {"roadChanel": 0, "traction": 0.5, "viscosity": 2, "skidmarksColor": "#10203040"},
            "alphaChanelSurface": {"roadChanel": 3, "traction": 0.25}}}],
        "children": [{"name": "Path", "components": [{"type": "GraphPath", "fields": {"Priority": 2}}],
            "children": [
                {"name": "A", "components": [{"type": "Waypoint", "fields": {
                    "IsStart": true, "NextWaypoints": [{"ref": "Level/Path/B"}],
                    "PrevWaypoints": [{"ref": "Level/Path/B"}]}}]},
                {"name": "B", "components": [{"type": "Waypoint", "fields": {
                    "NextWaypoints": [{"ref": "Level/Path/A"}]}}]}]}]}]})~");
    // The builder writes its errors in here, so the list must live as long as the builder does.
    std::vector<engine::ContentError> errors;
    auto roots = engine::ObjectTreeBuilder(errors).BuildScene(document, "fields.json");
    ASSERT_EQ(roots.size(), 1u) << (errors.empty() ? "" : errors[0].ToString());

    engine::Engine engine;
    // Placing clones the tree: links must point into the clone, surfaces must be the clone's own.
    GameObject* level = engine::Object::Instantiate(roots[0].get());
    // The weather acts on the surfaces once the level runs, so the grip values below are those
    // after this frame: 0.5 * 0.6 = 0.3 and 0.25 * 0.6 = 0.15.
    engine.RunFrames(1);
    auto* info = level->GetComponent<velmora::LevelInfo>();
    EXPECT_TRUE(info->isNight);
    EXPECT_FLOAT_EQ(info->levelRect.x, -200.0f);
    EXPECT_FLOAT_EQ(info->levelRect.height, 600.0f);
    EXPECT_EQ(info->wather, velmora::EnumWather::Snow);
    // Snow takes the grip down to 0.6 of what is authored, once.
    EXPECT_FLOAT_EQ(info->redChanelSurface->traction, 0.3f);
    EXPECT_FLOAT_EQ(info->redChanelSurface->viscosity, 2.0f);
    EXPECT_FLOAT_EQ(info->alphaChanelSurface->traction, 0.15f);
    EXPECT_EQ(info->alphaChanelSurface->roadChanel, velmora::RoadChanel::Alpha);
    EXPECT_FLOAT_EQ(info->greenChanelSurface->traction, 0.6f);  // not authored: the default surface
    auto* original = roots[0]->GetComponent<velmora::LevelInfo>();
    // If both shared one surface, the weather would lower the grip in the source tree too, and a
    // second placing would start from 0.3 and end at 0.18.
    EXPECT_NE(info->redChanelSurface, original->redChanelSurface);

    auto* path = level->transform()->Find("Path")->gameObject();
    EXPECT_EQ(path->GetComponent<velmora::GraphPath>()->Priority, 2);
    auto* a = path->transform()->Find("A")->gameObject()->GetComponent<velmora::Waypoint>();
    auto* b = path->transform()->Find("B")->gameObject()->GetComponent<velmora::Waypoint>();
    EXPECT_TRUE(a->IsStart);
    EXPECT_FALSE(b->IsStart);
    ASSERT_EQ(a->NextWaypoints.size(), 1u);
    // Compares addresses: a waypoint of the source tree would have the same name as b but would be
    // a different object.
    EXPECT_EQ(a->NextWaypoints[0].get(), b);
    ASSERT_EQ(a->PrevWaypoints.size(), 1u);
    EXPECT_EQ(a->PrevWaypoints[0].get(), b);
    EXPECT_EQ(b->NextWaypoints[0].get(), a);
}

TEST_F(RaceSceneTest, AMisspeltSurfaceFieldIsAContentError) {
    const auto document = nlohmann::ordered_json::parse(R"~({"objects": [{"name": "Level",
        "components": [{"type": "LevelInfo", "fields": {"redChanelSurface": {"tracton": 0.5}}}]}]})~");
    std::vector<engine::ContentError> errors;
    auto roots = engine::ObjectTreeBuilder(errors).BuildScene(document, "typo.json");
    // A single unknown field name rejects the whole scene; the level is not built with a default
    // in its place.
    EXPECT_TRUE(roots.empty());
    ASSERT_FALSE(errors.empty());
    // The message has to name the misspelt field, so that whoever wrote the file can find it.
    EXPECT_NE(errors[0].ToString().find("tracton"), std::string::npos) << errors[0].ToString();
}
