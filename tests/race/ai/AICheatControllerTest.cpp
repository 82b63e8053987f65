/*
 * Checks how opponents are re-tuned during a race according to their gap to the player. The
 * fixture builds a race manager with one opponent and the player, whose drivers report distances
 * the tests set by hand, so the gap does not depend on any driving. CalcCoefficient() turns the
 * gap and the racer's difficulty into a factor, and CalculateParametrs() multiplies the car's
 * values by it. The remaining tests run frames and watch the opponent's maxSpeed to see when the
 * controller acts. The hand-over factor is shared static state, so the fixture sets it before each
 * test and clears it afterwards.
 */
#include <memory>
#include <vector>

#include "AIFixture.h"
#include "data/CarSlot.h"
#include "data/ShareData.h"
#include "engine/core/Log.h"
#include "race/ai/AICheatController.h"
#include "race/flow/RaceManager.h"

namespace {
using engine::Vector3;

/// A driver that reports a fixed distance to the end of its lap.
class FixedDriver : public RaceManagerDriver {
    ENGINE_COMPONENT(FixedDriver)
public:
    float dist = 0.0f;
    void SetPath(const velmora::WaypointList& list, velmora::Waypoint*) override { path.emplace(list); }
    void SetWaypointIndex(int) override {}
    float DistToEndLap() override { return dist; }
    float DistToEndLap(int) override { return dist; }
    void DisaleAIControl() override {}
};

// Marks a car the controller has not tuned. Tuned speeds are zero or more, since a zero
// coefficient gives 0, so a negative value cannot be mistaken for one.
constexpr float kUntouched = -1.0f;

// One opponent and the player on the 400 m loop; the gap is the opponent's distance to the end of the lap minus
// the player's.
class AICheatControllerTest : public aifx::AIFixture {
protected:
    void SetUp() override {
        AIFixture::SetUp();
        // The gap limit, then the coefficients at its negative and positive ends.
        velmora::ShareData::aiCheatFactor = {350.0f, 0.8f, 1.25f};
        MakeLoop();
        auto* level = engine::GameObject::Create("Level");
        manager = level->AddComponent<RaceManager>();
        manager->SetGraphPath(graph.path);
        opponent = Add("A", -1, 1.0f);
        player = Add("Player", 0, 1.0f);
        manager->Init();
        band = level->AddComponent<AICheatController>();
        // This is the controller's first counted frame, which is why AdjustedFrames() starts
        // counting at 2.
        Frames(1);
    }
    void TearDown() override {
        velmora::ShareData::aiCheatFactor = {};
        AIFixture::TearDown();
    }
    Car* Add(const std::string& name, int playerID, float difficult) {
        auto* go = engine::GameObject::Create("vehicle_" + name);
        auto* car = go->AddComponent<Car>();
        car->SetEnabled(false);
        auto slot = std::make_shared<CarSlot>(name);
        slot->curHandling = 0.5f;
        slot->curAcceleration = 0.25f;
        slot->curSpeed = 0.75f;
        slot->curRobustness = 1.0f;
        car->carslot = slot;
        car->maxSpeed = kUntouched;
        // Added before AddRacer(), because Gap() casts the racer's driver to FixedDriver without a
        // check.
        go->AddComponent<FixedDriver>();
        manager->AddRacer(car, name, playerID, difficult);
        return car;
    }
    void Gap(float opponentDist, float playerDist) {
        static_cast<FixedDriver*>(opponent->racer->ai.get())->dist = opponentDist;
        static_cast<FixedDriver*>(player->racer->ai.get())->dist = playerDist;
    }
    /// Frames (counted from the controller's first) on which the opponent was re-tuned, up to `last`.
    std::vector<int> AdjustedFrames(int last) {
        std::vector<int> frames;
        for (int frame = 2; frame <= last; ++frame) {
            Frames(1);
            // The mark is put back after every frame, so each adjustment is listed once. The
            // player's mark is never put back, so a change on any of the frames would still show
            // at the end.
            if (opponent->maxSpeed != kUntouched) frames.push_back(frame);
            opponent->maxSpeed = kUntouched;
        }
        EXPECT_EQ(player->maxSpeed, kUntouched);
        return frames;
    }

    RaceManager* manager = nullptr;
    Car* opponent = nullptr;
    Car* player = nullptr;
    AICheatController* band = nullptr;
};

TEST_F(AICheatControllerTest, CoefficientFromTheGapAndTheDifficulty) {
    struct Case {
        float opponentDist, playerDist, difficult, gap, coefficient;
    };
    // The gap is limited to 350 either way and mapped linearly onto 0.8 to 1.25, then multiplied
    // by the difficulty. For 300 and 125 the gap is 175, three quarters of the way from -350 to
    // 350: 0.8 + 0.75 x 0.45 = 1.1375, and at difficulty 0.9 that gives 1.02375. A gap of 400
    // counts as 350.
    const std::vector<Case> cases = {
        {0, 400, 1, -350, 0.8f},   {25, 375, 1, -350, 0.8f},  {200, 200, 1, 0, 1.025f},
        {300, 125, 1, 175, 1.1375f}, {300, 125, 0.9f, 175, 1.02375f}, {375, 25, 1, 350, 1.25f},
        {400, 0, 1, 350, 1.25f},   {300, 125, 0, 175, 0},
    };
    EXPECT_FLOAT_EQ(band->raceLenght(), 400.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opponentDist << " / " << c.playerDist << " at " << c.difficult);
        Gap(c.opponentDist, c.playerDist);
        opponent->racer->difficult = c.difficult;
        EXPECT_NEAR(band->CalcCoefficient(*opponent->racer), c.coefficient, 1e-5f);
        // Read after CalcCoefficient(), which leaves the limited gap in `dist`.
        EXPECT_FLOAT_EQ(band->dist, c.gap);
    }
}

TEST_F(AICheatControllerTest, ParametersFromTheSlotTimesTheCoefficient) {
    const float c = 1.02375f;
    band->CalculateParametrs(opponent, c);
    EXPECT_FLOAT_EQ(opponent->traction, 34.875f * 1.225f * c);
    EXPECT_FLOAT_EQ(opponent->acceleration, 25.5f * c);
    EXPECT_FLOAT_EQ(opponent->maxSpeed, 12825.0f * c);
    EXPECT_FLOAT_EQ(opponent->torqueAcceleration, 500.0f * c);
    EXPECT_FLOAT_EQ(opponent->robustness, 1.0f * c);
    // The two `blank` values are not scaled by the coefficient, unlike the values above.
    EXPECT_FLOAT_EQ(opponent->blank.x, 14.5f);
    EXPECT_FLOAT_EQ(opponent->blank.z, 8.0f);

    band->CalculateParametrs(opponent, 0.0f);
    EXPECT_EQ(opponent->maxSpeed, 0.0f);
    EXPECT_EQ(opponent->traction, 0.0f);
}

TEST_F(AICheatControllerTest, AdjustsOnFrame239ThenEvery238AndNotWhilePaused) {
    Gap(300, 125);
    Frames(100);
    engine::Time::SetTimeScale(0.0f);
    Frames(50);
    engine::Time::SetTimeScale(1.0f);
    // 101 frames have counted so far.
    std::vector<int> frames;
    // AdjustedFrames() calls its first frame 2, but that is counted frame 102 here, hence the
    // shift by 100. An adjustment during the first 100 frames or the pause would have left its
    // mark and appeared as 102.
    for (int frame : AdjustedFrames(715 - 100)) frames.push_back(frame + 100);
    EXPECT_EQ(frames, (std::vector<int>{239, 477, 715}));
    // The counter goes back to 1 and not 0 after an adjustment, so the first takes 239 frames and
    // the later ones 238: 239, 477, 715.
    EXPECT_EQ(band->counter(), 1);
}

TEST_F(AICheatControllerTest, OpponentsKeepTheirTuningOnceThePlayerHasFinished) {
    Gap(300, 125);
    EXPECT_EQ(AdjustedFrames(239), std::vector<int>{239});
    player->racer->finished = true;
    // 1000 frames span several adjustment periods, so an empty list means the tuning has stopped
    // and is not merely waiting for its turn.
    EXPECT_TRUE(AdjustedFrames(1000).empty());
}

// A race scene loaded without a hand-over factor would divide the gap by zero.
TEST_F(AICheatControllerTest, NoFactorLeavesTheOpponentsAsTuned) {
    velmora::ShareData::aiCheatFactor = {};
    Gap(300, 125);
    engine::LogCapture log;
    EXPECT_TRUE(AdjustedFrames(500).empty());
    // The 500 frames include two adjustment times, 239 and 477, yet the warning is logged only
    // once.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
}

}  // namespace
