/*
 * Runs the developer tasks that measure lap lengths, collectables and booster odds against small
 * scenes built in code. BuildLevelPath makes the graph a length is measured on, Tracks makes the
 * season list, and the fixture registers scene builders that record each load in `loaded`. A task
 * test calls Start with a controller, ticks the engine so that the requested scene change happens,
 * and then reads the report, the load list and the log. The two probability tests need no scene
 * and read the log, and the first also reads the table of counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/Level.h"
#include "devtools/CalculateActionProbability.h"
#include "devtools/CalculateCollectableTask.h"
#include "devtools/CalculateLengthTask.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/sdk/console/DebugConsole.h"
#include "fixtures/track/GraphBuilder.h"
#include "race/boosters/ActionFactory.h"
#include "race/boosters/CollectableCapController.h"
#include "race/flow/Velmora.h"
#include "data/ShareData.h"

namespace velmora {
namespace {

using engine::sdk::DebugConsole;
using Lines = std::vector<std::string>;

/// A scene controller that is not the race's.
class PlainLevel : public Level {
    ENGINE_COMPONENT(PlainLevel)
};

/// The level's race graph: a closed loop or an open line through the given points.
void BuildLevelPath(const std::vector<engine::Vector3>& points, bool closed) {
    std::vector<fixtures::Node> nodes;
    for (std::size_t i = 0; i < points.size(); ++i) {
        fixtures::Node n{"w" + std::to_string(i), points[i], {}, i == 0};
        // Each node names its successor, so four points give w0 to w1 to w2 to w3, and only a
        // closed path adds the link from w3 back to w0.
        if (i + 1 < points.size()) n.next.push_back("w" + std::to_string(i + 1));
        else if (closed) n.next.push_back("w0");
        nodes.push_back(n);
    }
    fixtures::Graph g = fixtures::BuildGraph(nodes);
    // The length task reports a missing graph as 'Level/Path', so the path has to hang below an
    // object called "Level" to be found.
    g.path->transform()->SetParent(engine::GameObject::Create("Level")->transform());
}

std::vector<std::shared_ptr<::Track>> Tracks(const std::vector<std::pair<std::string, int>>& namesAndLaps) {
    std::vector<std::shared_ptr<::Track>> out;
    for (const auto& [name, laps] : namesAndLaps) {
        auto t = std::make_shared<::Track>();
        t->name = name;
        // The scene name differs from the track name on purpose: the tests register builders under
        // the track name, so a task that loaded by scene_name would not reach them.
        t->scene_name = "scene-of-" + name;
        t->lapsCount = laps;
        out.push_back(t);
    }
    return out;
}

class MeasuringTasksTest : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The console state is static, so it is reset both before and after each test to keep dev
        // mode from leaking between them.
        DebugConsole::Reset();
        DebugConsole::SetDevMode(true);
        // Controllers stay asleep on an inactive object: only their type matters to the tasks.
        holder = engine::GameObject::Create("Controllers");
        holder->SetActive(false);
        // A task is started again with the same controller after a scene change, so the holder has
        // to outlive the scene or `race` would dangle.
        engine::Object::DontDestroyOnLoad(holder);
        race = holder->AddComponent<Velmora>();
        plain = holder->AddComponent<PlainLevel>();
    }
    void TearDown() override {
        DebugConsole::Reset();
        DataTest::TearDown();
    }
    /// Builds the scene `name` from `build` when it is loaded, and notes that it was.
    void Scene(const std::string& name, std::function<void()> build) {
        // The builder keeps copies of `name` and `build` but only a pointer to the fixture, so it
        // must not run once the test is over. A null `build` gives an empty scene whose load is
        // still recorded.
        engine::SceneManager::RegisterBuilder(name, [this, name, build](engine::Scene&) {
            loaded.push_back(name);
            if (build) build();
        });
    }

    engine::Engine engine;
    engine::GameObject* holder = nullptr;
    Velmora* race = nullptr;
    PlainLevel* plain = nullptr;
    Lines loaded;
};

// Of the two halves, 12.5 goes down to 12 and 13.5 goes up to 14. Rounding halves up would give 13
// for the first, and cutting off the fraction would give 13 for the second.
TEST_F(MeasuringTasksTest, LapLengthOfTheLevelGraphRoundsHalvesToEven) {
    struct Case {
        std::vector<engine::Vector3> points;
        bool generated;
        int length;
    } cases[] = {
        {{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, false, 40},  // a loop closes back to the start
        {{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, true, 30},   // a generated line does not
        {{{0, 0, 0}, {0, 0, 12.5f}}, true, 12},
        {{{0, 0, 0}, {0, 0, 13.5f}}, true, 14},
    };
    for (const Case& c : cases) {
        // The race level hands the flag to the track model; here the test does.
        ShareData::IsGeneratedTrack = c.generated;
        BuildLevelPath(c.points, !c.generated);
        EXPECT_EQ(CalculateLengthTask::lapLength(), c.length) << c.points.size() << " points, generated " << c.generated;
        // The object goes at once, so the next pass finds only its own "Level", and after the last
        // pass none is left for the zero check below.
        engine::Object::DestroyImmediate(engine::GameObject::Find("Level"));
    }
    // Without a graph the length is 0 and an error is logged; nothing is thrown.
    EXPECT_EQ(CalculateLengthTask::lapLength(), 0);
    EXPECT_TRUE(log.contains("no waypoint graph at 'Level/Path'", engine::LogLevel::Error));
}

TEST_F(MeasuringTasksTest, LengthTaskWalksTheSeasonByTrackNameAndReportsInTheGarage) {
    // This is the level the first Start measures. The task does not load "first" itself, which is
    // why `loaded` begins with "second".
    BuildLevelPath({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, true);
    Scene("first", nullptr);
    // A 3-4-5 triangle: the sides 3 and 5 and the closing side 4 give a lap of 12.
    Scene("second", [] { BuildLevelPath({{0, 0, 0}, {0, 0, 3}, {4, 0, 0}}, true); });
    Scene("Garage", nullptr);
    CalculateLengthTask task("Season 1", Tracks({{"first", 3}, {"second", 2}}));
    EXPECT_TRUE(log.contains("CalculateLengthTask Created"));

    SettingManager::data().charge = 2;
    task.Start(plain);  // not a race scene: only the battery is filled
    EXPECT_EQ(SettingManager::data().charge, 10);
    EXPECT_EQ(task._report, "");

    // Start measures the current level straight away and moves the index on, so the report is
    // complete before any tick. The length is that of one lap: 40, not 3 laps times 40.
    task.Start(race);
    EXPECT_EQ(task._report, "first\t3\t40\n");
    EXPECT_EQ(task._trackIndex, 1);
    // The scene change requested by Start takes effect during the tick, so `loaded` is read only
    // after it.
    engine.Tick(0.02f);
    EXPECT_EQ(loaded, (Lines{"second"}));

    // The same task object carries its report and index across scenes. This second call appends
    // the last track, so the next load is the garage and the whole report is logged under the
    // season title.
    task.Start(race);
    engine.Tick(0.02f);
    EXPECT_EQ(task._report, "first\t3\t40\nsecond\t2\t12\n");
    EXPECT_EQ(loaded, (Lines{"second", "Garage"}));
    EXPECT_TRUE(log.contains("Season 1:"));
    EXPECT_TRUE(log.contains("first\t3\t40\nsecond\t2\t12\n"));
}

TEST_F(MeasuringTasksTest, CollectableTaskCountsActiveCapsAndEndsAtOnceForOneTrack) {
    engine::GameObject* caps = engine::GameObject::Create("Caps");
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("Cap", caps->transform())->AddComponent<CollectableCapController>();
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", caps->transform());
    hidden->AddComponent<CollectableCapController>();
    // The fourth cap sits on an inactive object and must not be counted, so the report says 3.
    hidden->SetActive(false);
    Scene("Garage", nullptr);
    CalculateCollectableTask task("Cups", Tracks({{"only", 2}}));
    // The list has one track, so a single Start finishes it and the next scene is already the
    // garage.
    task.Start(race);
    engine.Tick(0.02f);
    EXPECT_EQ(task._report, "only\t3\n");
    EXPECT_EQ(loaded, (Lines{"Garage"}));
    EXPECT_TRUE(log.contains("CalculateCollectableTask Created"));
}

TEST_F(MeasuringTasksTest, WithoutDevTheTasksChangeNothing) {
    DebugConsole::SetDevMode(false);
    SettingManager::data().charge = 2;
    CalculateLengthTask task("Season 1", Tracks({{"first", 3}}));
    // The race controller would start a measurement in dev mode. Here even the battery stays at 2
    // instead of being filled to 10, and a warning is the only trace.
    task.Start(race);
    EXPECT_EQ(SettingManager::data().charge, 2);
    EXPECT_EQ(task._report, "");
    EXPECT_TRUE(log.contains("CalculateLengthTask needs --dev", engine::LogLevel::Warning));
}

TEST(CalculateActionProbabilityTest, SharesFollowTheBoosterWeights) {
    engine::LogCapture log;
    // A fixed seed makes the draws repeatable, so the tolerance below cannot fail by chance from
    // run to run.
    engine::Random::InitState(11);
    // The expected shares divide by a weight sum of 140, so each unit of weight stands for about
    // 200 draws. At this count one standard deviation of a share is at most 0.3 percentage points,
    // well inside the allowed 1.0.
    constexpr int kDraws = 28000;
    CalculateActionProbability probability;
    probability.calculate(kDraws);

    int total = 0;
    for (const auto& [name, times] : probability._probabalityTable) total += times;
    EXPECT_EQ(total, kDraws);
    ASSERT_EQ(probability._probabalityTable.size(), ActionFactory::_actionProbabilityTable().size());
    // The whole table is logged as one message, the last one, so the heading and every share are
    // searched in the same text.
    const std::string text = log.messages().back();
    EXPECT_EQ(text.rfind("Action Boosters Probabilities:\n", 0), 0u);
    for (const auto& [name, weight] : ActionFactory::_actionProbabilityTable()) {
        const auto pos = text.find(name + " - ");
        ASSERT_NE(pos, std::string::npos) << name;
        // Skips the name and the three characters of " - "; stof then reads the number and stops
        // at the first character that does not belong to it.
        const float share = std::stof(text.substr(pos + name.size() + 3));
        EXPECT_NEAR(share, 100.0f * static_cast<float>(weight) / 140.0f, 1.0f) << name;
    }
}

TEST(CalculateActionProbabilityTest, NoDrawsGiveTheHeadingOnly) {
    engine::LogCapture log;
    CalculateActionProbability probability;
    probability.calculate(0);
    // Comparing the whole message list shows that zero draws produce no share lines, and so no
    // division by zero shows up as text.
    EXPECT_EQ(log.messages(), (Lines{"Action Boosters Probabilities:\n"}));
}

}  // namespace
}  // namespace velmora
