/*
 * Drives the sequences that choose road pieces and the loop that sets them down, without the full
 * generator. A sequence hands out records through getNext, and apply places them and moves the
 * cursor, heading, level and budget of the shared Rule on. That state carries over, so a second
 * apply goes on where the first one ended, and tests set the Rule fields they need before they
 * draw or place. Tests of the choice alone call getNext directly, which leaves heading and level
 * as they were set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "fixtures/track/generator/TrackKit.h"
#include "track/DefinedSecuence.h"
#include "track/RoadElement.h"
#include "track/WeightedSecuence.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using velmora::DefinedSecuence;
using velmora::RoadElementData;
using velmora::Rule;
using velmora::Secuence;
using velmora::WeightedSecuence;

namespace {

// The members are built in this order: the engine has to exist before the track object and the
// factory's pieces, and it is destroyed after them.
struct Bench {
    engine::Engine engine;
    engine::GameObject* track = engine::GameObject::Create("Track");
    Rule rule;

    explicit Bench(const std::vector<fixtures::PieceDef>& pieces = fixtures::KitPieces()) {
        rule.factory = fixtures::MakeFactory(pieces);
        // The budget that getNext counts down; the expected values in the tests start from this
        // 64.
        rule.trackLength = 64;
    }
    // Gives the factory's own record, not a copy, so a change made through it shows in the pieces
    // placed afterwards.
    RoadElementData& record(const std::string& name) { return *rule.factory->getElementData(name); }
    // Takes a temporary, so a sequence built in the argument starts from the Rule as the previous
    // apply left it.
    void apply(Secuence&& s) { s.apply(rule, track->transform()); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& piece : rule.trackList) out.push_back(piece->gameObject()->name());
        return out;
    }
};

// Turned vectors carry rounding errors from the rotation, so the parts are compared with a
// tolerance.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(SecuenceTest, CursorMovesInTheTurnedFrameAndPlacesWithXAndZExchanged) {
    struct Case {
        float heading;
        Vector3 localPosition;
        float localAngle;
        float angleModifier;
        Vector3 expectedPlace;
        float expectedHeading;
        Vector3 expectedCursor;  // after the piece, positionModifier (10, 0, 0)
    };
    // The cursor's x is the way forward and lands on world z. In the first row the local (10, 0,
    // 2) is placed at (2, 0, 10), while the cursor itself stays unexchanged at (10, 0, 0). The 30
    // degrees of that row turn the piece only, not the heading.
    const Case cases[] = {
        {0, {10, 0, 2}, 30, 0, {2, 0, 10}, 0, {10, 0, 0}},
        {90, {0, 0, 0}, 0, 0, {0, 0, 0}, 90, {0, 0, 10}},
        {180, {0, 0, 0}, 0, 90, {0, 0, 0}, -90, {0, 0, -10}},
        {-180, {0, 0, 0}, 0, -90, {0, 0, 0}, 90, {0, 0, 10}},
        {45, {0, 0, 0}, 0, 225, {0, 0, 0}, -90, {0, 0, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Bench b;
        RoadElementData& road = b.record("Road");
        road.prefab.localPosition = c.localPosition;
        road.prefab.localAngle = c.localAngle;
        road.angleModifier = c.angleModifier;
        road.positionModifier = {10, 0, 0};
        b.rule.angle = c.heading;
        b.apply(DefinedSecuence(b.rule, {"Road"}));

        ASSERT_EQ(b.rule.trackList.size(), 1u);
        engine::Transform* t = b.rule.trackList[0]->transform();
        ExpectNear(t->localPosition(), c.expectedPlace);
        // Heading 0 faces world +z; a positive heading turns right towards +x.
        ExpectNear(t->localRotation() * Vector3::forward,
                   engine::Quaternion::Euler(0, c.heading + c.localAngle, 0) * Vector3::forward);
        // The angle modifier counts after the piece is placed but before the cursor moves. In the
        // third row 180 + 90 = 270 wraps to -90, and the step of 10 then goes to z = -10; along
        // the old heading it would have gone to x = -10.
        EXPECT_FLOAT_EQ(b.rule.angle, c.expectedHeading);
        ExpectNear(b.rule.position, c.expectedCursor);
    }
}

TEST(SecuenceTest, HeadingNinetyLaysTheNextPieceAlongWorldX) {
    Bench b;
    b.rule.angle = 90;
    b.apply(DefinedSecuence(b.rule, {"Road", "Road"}));
    ASSERT_EQ(b.rule.trackList.size(), 2u);
    // The first piece moves the cursor along its z, and the exchange at placing turns that into
    // world x.
    ExpectNear(b.rule.trackList[1]->transform()->localPosition(), {fixtures::kPieceLength, 0, 0});
}

TEST(SecuenceTest, LevelRaisesThePlacedPieceAndDefinedBudgetCountsTheFinalNull) {
    Bench b;
    b.apply(DefinedSecuence(b.rule, {"Road Bridge Up", "Road Bridge Level", "Road Bridge End", "Road"}));
    ASSERT_EQ(b.rule.trackList.size(), 4u);
    // A piece's level change shows on the piece after it: the one behind the climb is lifted, and
    // the one behind the descent is back at 0.
    EXPECT_FLOAT_EQ(b.rule.trackList[1]->transform()->localPosition().y, float(fixtures::kBridgeRise));
    EXPECT_FLOAT_EQ(b.rule.trackList[3]->transform()->localPosition().y, 0.0f);
    EXPECT_EQ(b.rule.level, 0);
    EXPECT_EQ(b.rule.trackLength, 64 - 4);  // three getNext calls with pieces, one returning null
}

TEST(SecuenceTest, StartRunLeavesFiftyEightSoTheWeightedRunDrawsFiftyNine) {
    Bench b;
    b.apply(DefinedSecuence(b.rule, {"Road Blind Start Blank", "Road Blank", "Road Blank", "Road Blank", "Road Blank",
                                     "Road Start"}));
    EXPECT_EQ(b.rule.trackLength, 58);
    // Eighty copies outlast the budget, so the budget ends the run. A draw is still allowed at 0:
    // 58 down to 0 makes 59 draws and leaves -1.
    b.apply(WeightedSecuence(b.rule, std::vector<std::string>(80, "Road")));
    EXPECT_EQ(b.rule.trackList.size(), 6u + 59u);
    EXPECT_EQ(b.rule.trackLength, -1);
}

TEST(SecuenceTest, WeightedFiltersByHeadingDirectionAndLevel) {
    struct Case {
        const char* what;
        float heading;
        int level;
        std::vector<fixtures::PieceDef> bagDefs;  // extra records, one copy each in the bag
        RoadElementData::Direction direction;
        const char* expected;  // null: exhausted
    };
    using D = RoadElementData::Direction;
    using L = RoadElementData::Level;
    // The turn is added to the heading before the limit is checked: 90 + 45 = 135 is refused, 45 +
    // 45 = 90 is kept. When nothing in the bag fits, the answer is null on the ground but Road
    // Bridge End on a raised track.
    const Case cases[] = {
        {"left-only never passes", 0, 0, {{"Only Left"}}, D::Left, nullptr},
        {"right-only never passes", 0, 0, {{"Only Right"}}, D::Right, nullptr},
        {"straight passes at heading 0", 0, 0, {{"Only Straight"}}, D::Straight, "Only Straight"},
        {"straight refused off heading 0", 45, 0, {{"Only Straight"}}, D::Straight, nullptr},
        {"turn beyond 90 refused", 90, 0, {{"Hard Right", {}, 2, 45}}, D::Any, nullptr},
        {"turn to exactly 90 kept", 45, 0, {{"Soft Right", {}, 2, 45}}, D::Any, "Soft Right"},
        {"bridge-only refused on ground", 0, 0, {{"Deck", {}, 2, 0, 0, L::Bridge}}, D::Any, nullptr},
        {"ground-only refused on bridge", 0, 4, {{"Lawn", {}, 2, 0, 0, L::Ground}}, D::Any, "Road Bridge End"},
        {"bridge-only kept on bridge", 0, 4, {{"Deck", {}, 2, 0, 0, L::Bridge}}, D::Any, "Deck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The kit's records stay in the factory although the bag holds only the case's own piece,
        // because the forced descent is found there and not in the bag.
        auto defs = fixtures::KitPieces();
        for (auto s : c.bagDefs) defs.push_back(s);
        Bench b(defs);
        b.record(c.bagDefs[0].name).angle = c.direction;
        b.rule.angle = c.heading;
        b.rule.level = c.level;
        WeightedSecuence s(b.rule, {c.bagDefs[0].name});
        RoadElementData* got = s.getNext(b.rule);
        if (c.expected == nullptr) {
            EXPECT_EQ(got, nullptr);
        } else {
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->name(), c.expected);
        }
    }
}

TEST(SecuenceTest, BridgeEndIsNeverDrawnOnTheGround) {
    Bench b;
    // A descent from level 0 would lead below the ground, so it is filtered out even when the bag
    // holds nothing else.
    WeightedSecuence s(b.rule, {"Road Bridge End", "Road Bridge End"});
    EXPECT_EQ(s.getNext(b.rule), nullptr);
}

TEST(SecuenceTest, ForcedBridgeEndUsesNeitherBagNorBudget) {
    Bench b;
    // Only placing changes the level, so all three calls below find the track still raised and
    // force the descent again.
    b.rule.level = 1;
    WeightedSecuence s(b.rule, {"Road Double", "Road Bridge Up"});
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        RoadElementData* got = s.getNext(b.rule);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->name(), "Road Bridge End");
    }
    EXPECT_EQ(s.bag().size(), 2u);
    EXPECT_EQ(b.rule.trackLength, 64);
    EXPECT_EQ(log.count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.contains("No sutisfying items, force down to ground.", LogLevel::Warning));
}

TEST(SecuenceTest, WeightedDrawRemovesOneCopyAndStopsWhenBudgetIsSpent) {
    Bench b;
    WeightedSecuence s(b.rule, {"Road", "Road", "Road Left"});
    // Budget 1 allows two draws, at 1 and at 0. The third call returns null with one copy still in
    // the bag, so it is the budget that stops it.
    b.rule.trackLength = 1;
    ASSERT_NE(s.getNext(b.rule), nullptr);
    EXPECT_EQ(s.bag().size(), 2u);
    ASSERT_NE(s.getNext(b.rule), nullptr);
    EXPECT_EQ(b.rule.trackLength, -1);
    EXPECT_EQ(s.getNext(b.rule), nullptr);
    EXPECT_EQ(s.bag().size(), 1u);
}

TEST(SecuenceTest, OccupiedSpotsAreRetriedSixTimesThenTheSequenceStops) {
    Bench b;
    // Without a step the cursor never leaves the origin, so the second Road meets the first one at
    // each try.
    b.record("Road").positionModifier = Vector3::zero;
    LogCapture log;
    b.apply(DefinedSecuence(b.rule, {"Road", "Road", "Road Blank"}));
    EXPECT_EQ(b.names(), std::vector<std::string>{"Road"});
    int occupied = 0;
    for (const auto& e : log.entries())
        if (e.level == LogLevel::Warning) {
            EXPECT_EQ(e.message, "is occupied place = (0.0, 0.0, 0.0), continue");
            ++occupied;
        }
    EXPECT_EQ(occupied, 6);
    EXPECT_EQ(log.messages(LogLevel::Error), std::vector<std::string>{"Counter Endless loop break."});
}

TEST(SecuenceTest, RefusedSpotIsSteppedOverAndLeftEmpty) {
    Bench b;
    // Added by hand, so the cursor still stands at the origin, on top of this piece. Road Blank is
    // refused there, the cursor steps one piece length on, and the same record is then placed.
    b.rule.trackList.emplace_back(b.rule.factory->getElement("Road"));  // a piece already at the origin
    b.apply(DefinedSecuence(b.rule, {"Road Blank", "Road"}));
    ASSERT_EQ(b.names(), (std::vector<std::string>{"Road", "Road Blank", "Road"}));
    ExpectNear(b.rule.trackList[1]->transform()->localPosition(), {0, 0, fixtures::kPieceLength});
}

TEST(SecuenceTest, TooManyNestedPresetsStopEveryRunningSequence) {
    auto defs = fixtures::KitPieces();
    defs.push_back({"Leaf", velmora::RoadElement::Type::Straight, 2, 0, 0, RoadElementData::Level::Any, true,
                     {{"Road Blank"}}});
    // Eighty leaves are more than the counter allows, so the limit and not the end of the list
    // stops the run.
    defs.push_back({"Fan", velmora::RoadElement::Type::Straight, 2, 0, 0, RoadElementData::Level::Any, true,
                     {std::vector<std::string>(80, "Leaf")}});
    Bench b(defs);
    LogCapture log;
    b.apply(DefinedSecuence(b.rule, {"Fan", "Road", "Road"}));
    // Each Leaf builds one more sequence; the 51st stops the Leaf run, then the outer run after its step.
    EXPECT_EQ(Secuence::SecuenceCounter, 51);
    EXPECT_GE(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(log.contains("SecuenceCounter Endless loop break.", LogLevel::Error));
    // The counter is shared by nested and outer sequences, so the outer run must stop before it
    // reaches its last Road.
    EXPECT_NE(b.names().back(), "Road");
}

TEST(SecuenceTest, BridgeThatCannotComeDownEndsAtThePlacingBound) {
    auto defs = fixtures::KitPieces();
    for (auto& s : defs)
        if (s.name == "Road Bridge End") s.levelModifier = 0;
    // Capturing starts before the Bench is built, because the warning is logged while its factory
    // is set up.
    LogCapture log;
    Bench b(defs);
    EXPECT_TRUE(log.contains("Road Bridge End has levelModifier 0", LogLevel::Warning));
    b.rule.placingLimit = 16 * 64;
    // The run starts raised and the descent no longer lowers it. Forced descents cost no budget,
    // so trackLength cannot end this run; only the placing limit can.
    b.rule.level = fixtures::kBridgeRise;
    b.apply(WeightedSecuence(b.rule, {"Road Bridge Level"}));
    EXPECT_EQ(b.rule.placingSteps, 16 * 64);
    EXPECT_TRUE(b.rule.placingStopped);
    EXPECT_TRUE(log.contains("Placing stopped after 1024 steps", LogLevel::Error));
}

TEST(SecuenceTest, PieceWithoutWaypointsLosesItsMarkersAtOnce) {
    Bench b;
    RoadElementData& road = b.record("Road");
    auto tmpl = fixtures::MakeTemplate("Road", velmora::RoadElement::Type::Straight, 3);
    auto keep = engine::GameObject::CreateDetached("Flora");
    keep->transform()->SetParent(tmpl->transform(), false);
    // Replaces the template with one that has three markers and a Flora child, so the test can
    // tell removing markers from clearing all children.
    road.prefab.prefab = tmpl;
    road.useWayPoints = false;
    b.apply(DefinedSecuence(b.rule, {"Road"}));
    ASSERT_EQ(b.rule.trackList.size(), 1u);
    engine::Transform* piece = b.rule.trackList[0]->transform();
    // No frame has run since placing, so markers that were merely queued for removal would still
    // be found and counted here.
    EXPECT_EQ(piece->Find("Waypoint_1"), nullptr);
    EXPECT_EQ(piece->Find("Waypoint_3"), nullptr);
    EXPECT_EQ(piece->childCount(), 1);
    EXPECT_EQ(piece->children().size(), 1u);
}

TEST(SecuenceTest, UnknownNameRaisesTheFactoryError) {
    Bench b;
    try {
        // Names are looked up while the sequence is built, so the error comes from the
        // constructor, before any piece is placed.
        DefinedSecuence s(b.rule, {"Road", "Road Loop"});
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Cannot find Road Element 'Road Loop'.");
    }
}
