/*
 * Checks two debug overlays, the FPS display and the list of named values in Stats. Both are
 * components reached through static calls, so each test makes its own engine and, where it needs
 * one, its own overlay. The FPS tests run frames of a fixed length and compare the shown text,
 * reading and average, with counts worked out by hand. The Stats tests build the template row the
 * component expects, then read lines back from its child objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Text.h"
#include "framework/debug/FPSDisplay.h"
#include "framework/debug/Stats.h"

using velmora::FPSDisplay;
using velmora::Stats;

namespace {
// The target is set before the component exists, since the first reading includes it, and the Text
// has to be on the object for the display to write to. The target outlives the engine, so callers
// set it back to -1 at the end.
engine::Text* fpsText(engine::Engine&, int target) {
    engine::FrameRate::SetTargetFrameRate(target);
    auto* go = engine::GameObject::Create("FPSDisplay");
    auto* text = go->AddComponent<engine::Text>();
    go->AddComponent<FPSDisplay>();
    return text;
}
}  // namespace

TEST(FPSDisplay, ReadingsAverageAndColour) {
    // 16 frames a second, exact in binary, so every second holds the same frames.
    struct Case { int target; int seconds; const char* text; bool high; };
    // A reading is 17, not 16, because the frame that passes the second is counted too. With a
    // target of 16 the first shows 16 + 17 = 33; the average stays 0 until the sixth reading.
    const Case cases[] = {
        {16, 1, "33/0", true},   // the first reading carries the target
        {16, 5, "17/0", true},   // five readings stay out of the average
        {16, 6, "17/17", true},
        {17, 6, "17/17", true},  // exactly the target
        {18, 6, "17/17", false}, // one frame under it
        {0, 3, "17/0", false},   // no target: nothing to divide by
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.target) + " fps target, " + std::to_string(c.seconds) + " s");
        engine::Engine engine;
        engine::Text* text = fpsText(engine, c.target);
        // One reading takes 17 frames, so this gives exactly c.seconds readings.
        engine.RunFrames(c.seconds * 17, 1.0f / 16);
        EXPECT_EQ(text->text(), c.text);
        const engine::Color expected = c.high ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1);
        EXPECT_EQ(text->color().r, expected.r);
        EXPECT_EQ(text->color().g, expected.g);
    }
    engine::FrameRate::SetTargetFrameRate(-1);
}

TEST(FPSDisplay, AverageIsTheMeanFromTheSixthReading) {
    engine::Engine engine;
    engine::Text* text = fpsText(engine, 16);
    // A reading comes every 17th frame: 16 within the second and the one past it.
    engine.RunFrames(6 * 17, 1.0f / 16);  // five readings left out, the sixth (17) averaged
    EXPECT_EQ(text->text(), "17/17");
    // Eight frames fill the second and the ninth passes it, so the reading is 9 and the average
    // (17 + 9) / 2 = 13.
    engine.RunFrames(9, 1.0f / 8);  // a slower second: 9

    const FPSDisplay* display = FPSDisplay::instance();
    EXPECT_FLOAT_EQ(display->currentAvgFPS(), 13.0f);
    EXPECT_EQ(text->text(), "9/13");
    engine::FrameRate::SetTargetFrameRate(-1);
}

TEST(FPSDisplay, DebugSwitchAndRegistration) {
    engine::Engine engine;
    engine::LogCapture log;
    EXPECT_FALSE(FPSDisplay::DEBUG());
    FPSDisplay::setDEBUG(true);  // no overlay: nothing happens
    // The static switch tolerates a missing overlay, but asking for the instance throws.
    EXPECT_THROW(FPSDisplay::instance(), std::runtime_error);

    fpsText(engine, 60);
    EXPECT_TRUE(FPSDisplay::DEBUG());
    FPSDisplay::setDEBUG(false);
    EXPECT_FALSE(FPSDisplay::DEBUG());
    // Switching off deactivates the object, yet the instance stays registered and can still be
    // reached.
    EXPECT_FALSE(FPSDisplay::instance()->gameObject()->activeSelf());

    engine::GameObject::Create("Second")->AddComponent<FPSDisplay>();
    EXPECT_TRUE(log.contains("FPSDisplay instance is already initialized."));
    engine::FrameRate::SetTargetFrameRate(-1);
}

namespace {
// The row and its Text must exist before Stats is added, because the component uses them as the
// template for its lines and hides the row.
Stats* makeStats() {
    auto* go = engine::GameObject::Create("Stats");
    auto* row = engine::GameObject::Create("ItemRenderer", go->transform());
    engine::GameObject::Create("Text", row->transform())->AddComponent<engine::Text>();
    return go->AddComponent<Stats>();
}
std::string lineText(Stats* stats, int index) {
    // Child 0 is the template row; lines follow in order of their keys' first use.
    auto* row = stats->transform()->GetChild(index + 1);
    return row->Find("Text")->gameObject()->GetComponent<engine::Text>()->text();
}
}  // namespace

TEST(Stats, LinesOnlyWhileOnAndUpdatedInPlace) {
    engine::Engine engine;
    EXPECT_THROW(Stats::instance(), std::runtime_error);
    Stats::setValue("ignored", 1);  // no overlay: nothing

    Stats* stats = makeStats();
    EXPECT_FALSE(stats->transform()->Find("ItemRenderer")->gameObject()->activeSelf());
    Stats::setValue("_counter", 1, engine::Color::yellow);
    Stats::setValue("speed", 2.5f);
    // The template row plus one line for each of the two keys.
    ASSERT_EQ(stats->transform()->childCount(), 3);
    EXPECT_EQ(lineText(stats, 0), "_counter: 1");
    EXPECT_EQ(lineText(stats, 1), "speed: 2.5");

    Stats::setDEBUG(false);
    // Values sent while the overlay is off are dropped, not kept for later: the counter still
    // reads 1 afterwards, and "new" never gets a line.
    Stats::setValue("_counter", 2);
    Stats::setValue("new", 3);
    Stats::setDEBUG(true);
    EXPECT_EQ(lineText(stats, 0), "_counter: 1");
    Stats::setValue("_counter", 4, engine::Color::yellow);
    // A known key reuses its line, so the child count stays at 3.
    EXPECT_EQ(stats->transform()->childCount(), 3);
    EXPECT_EQ(lineText(stats, 0), "_counter: 4");
    auto* counterText = stats->transform()->GetChild(1)->Find("Text")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(counterText->color().b, engine::Color::yellow.b);
}

TEST(Stats, MeshTotalsCountEachAncestor) {
    engine::Engine engine;
    Stats* stats = makeStats();
    stats->showCommonInfo = true;
    auto mesh = engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube);
    auto* car = engine::GameObject::Create("Car");
    // The mesh on Body counts once for Body and once for its parent Car, hence the factor 2 below.
    // The inactive object adds nothing; if it did, the total would be higher.
    auto* body = engine::GameObject::Create("Body", car->transform());
    body->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* hidden = engine::GameObject::Create("Hidden");
    hidden->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    hidden->SetActive(false);

    engine.Tick(0.02f);
    // The index list holds three entries for each triangle.
    const auto triangles = static_cast<std::int64_t>(mesh->triangles().size() / 3);
    EXPECT_EQ(stats->tris, 2 * triangles);
    EXPECT_EQ(stats->verts, 2 * mesh->vertexCount());
    EXPECT_EQ(lineText(stats, 0), "triangles: " + std::to_string(2 * triangles));
}
