#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "SetupFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "race/ai/AI.h"
#include "race/flow/RaceManager.h"
#include "race/flow/Racer.h"
#include "race/flow/VelmoraHeadlessRace.h"
#include "race/input/ControlController.h"
#include "race/vehicles/Car.h"
#include "track/GraphPath.h"

// The campaign tracks with forks, raced headless by six cars: the opponents follow the main branches, while the
// player's car, steered as a player would (here by a test driver in place of the keys), takes the other branch
// at every fork, and the race's re-routing keeps the player's laps, checkpoints and finish right on it.
namespace {
using velmora::VelmoraHeadlessRace;
using velmora::Waypoint;
using velmora::WaypointList;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLaps = 2;

velmora::LevelRace* FindLevel() {
    for (engine::Scene* scene : engine::SceneManager::loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (auto* level = root->GetComponentInChildren<velmora::LevelRace>(false)) return level;
    return nullptr;
}

/// The lap that leaves every fork by its last branch, from the start to the waypoint before it.
WaypointList OtherBranchesLap(velmora::GraphPath& graph) {
    WaypointList lap;
    Waypoint* start = graph.GetWaypoints().front().get();
    Waypoint* w = start;
    do {
        lap.emplace_back(w);
        w = w->NextWaypoints.back().get();
    } while (w != start && lap.size() <= graph.GetWaypoints().size());
    return lap;
}

std::set<const Waypoint*> Minus(const WaypointList& a, const WaypointList& b) {
    std::set<const Waypoint*> out;
    for (const auto& w : a)
        if (std::none_of(b.begin(), b.end(), [&](const auto& v) { return v.get() == w.get(); })) out.insert(w.get());
    return out;
}

/// Steers a car round a closed line of waypoints the way a player holds it on the road: towards the next
/// waypoint, the one after once close, lifting off in sharp turns.
class LineDriver {
public:
    explicit LineDriver(const WaypointList& line) : line_(line) {}

    void Drive(Car& car) {
        const engine::Vector3 at = car.transform()->position();
        for (size_t guard = 0; guard < line_.size(); ++guard) {
            const engine::Vector3 here = line_[next_]->GetPosition();
            const engine::Vector3 before = line_[(next_ + line_.size() - 1) % line_.size()]->GetPosition();
            const engine::Vector3 flat = Flat(at - here);
            if (flat.magnitude() > 6.0f && engine::Vector3::Dot(Flat(here - before), flat) <= 0.0f) break;
            next_ = (next_ + 1) % line_.size();
        }
        const engine::Vector3 target = line_[next_]->GetPosition();
        const engine::Vector3 towards = Flat(target - at).normalized();
        const float off = engine::Vector3::Angle(Flat(car.transform()->forward()), towards);
        car.SetMoveVector({towards.x, off > 35.0f ? 0.6f : 1.0f, towards.z});
    }

private:
    static engine::Vector3 Flat(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }
    const WaypointList& line_;
    size_t next_ = 1;
};

class ForkedTrackRaceTest : public setupfx::SetupFixture, public ::testing::WithParamInterface<std::string> {};

}  // namespace

TEST_P(ForkedTrackRaceTest, SixCarsFinishWithThePlayerOnTheOtherBranchesAndTheOpponentsOnTheMainOnes) {
    engine::LogCapture log;
    engine::Engine world;
    VelmoraHeadlessRace::Options o;
    o.track = GetParam();
    o.laps = kLaps;
    o.seed = 7;
    VelmoraHeadlessRace::Result result;
    ASSERT_TRUE(VelmoraHeadlessRace::Launch(world, o, result)) << result.error;
    ASSERT_FALSE(result.builtInCode);

    velmora::LevelRace* level = nullptr;
    WaypointList base, other;
    std::set<const Waypoint*> mainOnly, otherOnly;
    // The branch waypoints the player's car (0) and the opponents' cars (1) came nearest to.
    std::vector<std::set<const Waypoint*>> seenMain, seenOther;
    int rerouted = 0;
    std::unique_ptr<LineDriver> driver;
    bool started = false;
    const int countdown = static_cast<int>(3.0f / kFrame);
    for (int frame = 0; frame < static_cast<int>(600.0f / kFrame); ++frame) {
        world.Tick(kFrame);
        if (level == nullptr) {
            level = FindLevel();
            ASSERT_NE(level, nullptr);
            ASSERT_TRUE(level->raceManager);
            velmora::GraphPath* graph = level->raceManager->GraphPath();
            ASSERT_NE(graph, nullptr);
            base = graph->GetLapPath(false, true);
            other = OtherBranchesLap(*graph);
            driver = std::make_unique<LineDriver>(other);
            mainOnly = Minus(base, other);
            otherOnly = Minus(other, base);
            // Every waypoint is on one lap or the other.
            EXPECT_EQ(base.size() + otherOnly.size(), graph->GetWaypoints().size());
            // On the fork and merge pieces the lanes run side by side with only painted lines between, and a
            // car passing another may come nearest to the other lane's markers: only the branches' own pieces
            // count (two markers of each lane on the fork, two on the merge).
            for (const auto& w : graph->GetWaypoints()) {
                const bool fork = w->NextWaypoints.size() == 2, merge = w->PrevWaypoints.size() == 2;
                for (const auto& lane : fork ? w->NextWaypoints : merge ? w->PrevWaypoints : WaypointList{}) {
                    const Waypoint* second = fork ? lane->NextWaypoints[0].get() : lane->PrevWaypoints[0].get();
                    for (const Waypoint* junction : {static_cast<const Waypoint*>(lane.get()), second}) {
                        mainOnly.erase(junction);
                        otherOnly.erase(junction);
                    }
                }
            }
            ASSERT_GE(mainOnly.size(), 4u) << "a fork's main branch";
            ASSERT_GE(otherOnly.size(), 4u) << "a fork's other branch";
            seenMain.resize(2);
            seenOther.resize(2);
        }
        if (!started && frame + 1 >= countdown) {
            level->StartRace();
            level->controlController->SetMoveControlEnabled(false);
            started = true;
        }
        RaceManager& race = *level->raceManager;
        RaceManagerDriver* player = race.playerRacer->ai.get();
        // After the finish the player's own driver takes the car over.
        if (started && !race.playerRacer->finished) driver->Drive(*level->playerCar);
        if (started && !player->IsUseBasePath) ++rerouted;

        velmora::GraphPath* graph = race.GraphPath();
        for (const auto& r : race.racers) {
            if (r->finished) continue;
            const Waypoint* nearest = graph->GetNearestWaypoint(r->Car->transform()->position());
            const size_t who = r->IsPlayer() ? 0 : 1;
            if (mainOnly.count(nearest)) seenMain[who].insert(nearest);
            if (otherOnly.count(nearest)) seenOther[who].insert(nearest);


        }
        if (started && std::all_of(race.racers.begin(), race.racers.end(), [](const auto& r) { return r->finished; }))
            break;
    }
    ASSERT_NE(level, nullptr);
    const RaceManager& race = *level->raceManager;
    ASSERT_EQ(race.racers.size(), 6u);
    for (const auto& r : race.racers) {
        SCOPED_TRACE(r->name);
        EXPECT_TRUE(r->finished);
        EXPECT_EQ(r->lapComplited, kLaps);
    }
    EXPECT_EQ(seenOther[0], otherOnly) << "the player's car drove every other branch";
    EXPECT_TRUE(seenMain[0].empty()) << "the player's car kept off the main branches";
    EXPECT_EQ(seenMain[1], mainOnly) << "the opponents drove the main branches";
    // Jostled at a fork, an opponent may pass nearest to one marker of the other lane; one that took another
    // branch would pass several (every branch has at least four of its own).
    EXPECT_LE(seenOther[1].size(), 1u) << "no opponent left its lap for another branch";
    EXPECT_GT(rerouted, 0) << "the race re-routed the player while on a branch";
    for (const auto severity : {engine::LogLevel::Error, engine::LogLevel::Exception})
        for (const std::string& error : log.messages(severity)) {
            // The race scenes do not give the booster button its icons yet; that is the button's own matter.
            if (error.find("Cannot find sprite for action") != std::string::npos) continue;
            ADD_FAILURE() << error;
        }
}

INSTANTIATE_TEST_SUITE_P(Campaign, ForkedTrackRaceTest, ::testing::Values("06-river_bend", "18-downtown"),
                         [](const ::testing::TestParamInfo<std::string>& testInfo) {
                             std::string name = testInfo.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
