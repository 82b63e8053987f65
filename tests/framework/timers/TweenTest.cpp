/*
 * Checks values that change over time: tweens between two values, easing and nearest-point maths,
 * and the sine displacement of a mesh. A TweenLite is stepped by hand through update, passes each
 * new value to its callback and reports COMPLETE to its listeners. Waves instead runs as a
 * component on engine frames, so its result is compared with the engine's time after the last
 * tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "framework/events/CustomEvent.h"
#include "framework/events/Function.h"
#include "framework/timers/LerpEase.h"
#include "framework/timers/TweenLite.h"
#include "framework/timers/Waves.h"

using cobrill::CustomEvent;
using cobrill::Function;
using cobrill::LerpEase;
using cobrill::TweenLite;
using cobrill::TweenValue;
using engine::Quaternion;
using engine::Vector3;

namespace {

struct Completions {
    int count = 0;
    void on(CustomEvent&) { ++count; }
    Function fn() { return Function(this, &Completions::on); }
};

}  // namespace

TEST(TweenTest, FourStepsOfAQuarterEachEndOnTheEndValueThenReportComplete) {
    struct Case {
        const char* name;
        // Half is the value after the second step, 1 s into 2 s, and end the value after the
        // fourth. The integer case expects 2.0f and 3.0f because the callback gets floats even
        // when both ends are whole numbers.
        TweenValue from, to, half, end;
    };
    const Quaternion turned = Quaternion::AngleAxis(90, Vector3::up);
    const std::vector<Case> cases = {
        {"float", 2.0f, 4.0f, 3.0f, 4.0f},
        {"int gives floats", 1, 3, 2.0f, 3.0f},
        {"vector", Vector3(0, 0, 0), Vector3(2, 4, 8), Vector3(1, 2, 4), Vector3(2, 4, 8)},
        {"quaternion", Quaternion::identity, turned, Quaternion::AngleAxis(45, Vector3::up), turned},
    };
    for (const Case& c : cases) {
        std::vector<TweenValue> values;
        TweenLite tween(c.from, c.to, 2.0f, [&](const TweenValue& v) { values.push_back(v); });
        Completions done;
        tween.addEventListener(CustomEvent::COMPLETE, done.fn());
        for (int i = 0; i < 4; ++i) tween.update(0.5f);
        ASSERT_EQ(values.size(), 4u) << c.name;
        EXPECT_EQ(done.count, 0) << c.name;
        EXPECT_EQ(values[1], c.half) << c.name;
        EXPECT_EQ(values[3], c.end) << c.name;
        // Reaching the end value is not yet completion. The fifth update reports it without
        // another value and the sixth reports it again, so a listener must expect repeats.
        tween.update(0.5f);
        tween.update(0.5f);
        EXPECT_EQ(values.size(), 4u) << c.name;
        EXPECT_EQ(done.count, 2) << c.name;
    }
}

TEST(TweenTest, StoppedTweensReportCompleteAndBadInputIsRefused) {
    int calls = 0;
    TweenLite tween(0.0f, 1.0f, 1.0f, [&](const TweenValue&) { ++calls; });
    Completions done;
    tween.addEventListener(CustomEvent::COMPLETE, done.fn());
    EXPECT_TRUE(tween.isPlaying());
    tween.stop();
    // A stopped tween answers an update with COMPLETE and no value; after play the next update
    // delivers values again.
    tween.update(0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(done.count, 1);
    tween.play();
    tween.update(0.1f);
    EXPECT_EQ(calls, 1);

    std::vector<TweenValue> values;
    TweenLite instant(0.0f, 5.0f, 0.0f, [&](const TweenValue& v) { values.push_back(v); });
    // Step and duration are both 0, so elapsed over duration would be 0 / 0; the end value must
    // come out instead.
    instant.update(0.0f);
    ASSERT_EQ(values.size(), 1u) << "a zero duration ends on the first step";
    EXPECT_EQ(values[0], TweenValue(5.0f));

    EXPECT_THROW(TweenLite(1.0f, Vector3(1, 0, 0), 1.0f, nullptr), std::invalid_argument);
}

TEST(LerpEaseTest, Curves) {
    // Clerp takes the shorter way round the circle: from 350 to 10 is +20, so half way is 360,
    // left unwrapped; from 10 to 350 is -20, so half way is 0. easeInOut(0.25) is 3 × 0.0625 - 2 ×
    // 0.015625 = 0.15625.
    struct Case {
        const char* name;
        float value, expected;
    } cases[] = {
        {"Clerp 350→10", LerpEase::Clerp(350, 10, 0.5f), 360},
        {"Clerp 10→350", LerpEase::Clerp(10, 350, 0.5f), 0},
        {"Clerp short", LerpEase::Clerp(10, 50, 0.5f), 30},
        {"easeOutBack 0", LerpEase::easeOutBack(0), 0},
        {"easeOutBack 1", LerpEase::easeOutBack(1), 1},
        {"easeInOut", LerpEase::easeInOut(0.25f), 0.15625f},
        {"easeOut end", LerpEase::easeOut(2, 6, 1), 6},
        {"easeOut clamped", LerpEase::easeOut(2, 6, 3), 2},  // sin(3π/2) = -1, clamped to 0
        {"Berp start", LerpEase::Berp(0, 10, 0), 0},
        {"Berp end", LerpEase::Berp(0, 10, 1), 10},
        {"SmoothStep", LerpEase::SmoothStep(7.5f, 5, 10), 0.5f},
        {"SmoothStep below", LerpEase::SmoothStep(1, 5, 10), 0},
        {"Lerp unclamped", LerpEase::Lerp(0, 10, 1.5f), 15},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-4f) << c.name;
    EXPECT_GT(LerpEase::Berp(0, 10, 0.6f), 10.0f) << "overshoots";

    const Vector3 a(0, 0, 0), b(10, 0, 0);
    // The point projects to x = 15, beyond b. NearestPoint follows the endless line, while the
    // strict form stays between a and b, so 15 becomes 10 and -4 becomes 0.
    EXPECT_EQ(LerpEase::NearestPoint(a, b, Vector3(15, 3, 0)), Vector3(15, 0, 0));
    EXPECT_EQ(LerpEase::NearestPointStrict(a, b, Vector3(15, 3, 0)), Vector3(10, 0, 0));
    EXPECT_EQ(LerpEase::NearestPointStrict(a, b, Vector3(-4, 3, 0)), Vector3(0, 0, 0));
    EXPECT_EQ(LerpEase::NearestPointStrict(a, b, Vector3(4, 3, 0)), Vector3(4, 0, 0));
    EXPECT_EQ(LerpEase::NearestPoint(b, b, Vector3(4, 3, 0)), b) << "no line: the start, not NaN";
    EXPECT_EQ(LerpEase::NearestPointStrict(b, b, Vector3(4, 3, 0)), b);
}

TEST(WavesTest, LiftsEveryVertexBySineOfTimeAndPosition) {
    engine::Engine engine;
    auto* go = engine::GameObject::Create("sea");
    auto mesh = std::make_shared<engine::Mesh>("sea");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 2}, {3, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* waves = go->AddComponent<cobrill::Waves>();
    waves->scale = 0.5f;
    waves->speed = 2;
    engine.Tick(0.1f);
    // The second frame shows that heights do not build up: an offset left from the first frame
    // would still be in the result.
    engine.Tick(0.1f);
    const float t = engine::Time::time();
    const auto& vertices = go->GetComponent<engine::MeshFilter>()->mesh()->vertices();
    ASSERT_EQ(vertices.size(), 3u);
    // The phase is time × speed plus the sum of the vertex's coordinates: 1 + 0 + 2 = 3 here, 3 +
    // 1 + 0 = 4 for the next. The scaled sine is added to the authored height.
    EXPECT_NEAR(vertices[1].y, std::sin(t * 2 + 3) * 0.5f, 1e-5f);
    EXPECT_NEAR(vertices[2].y, 1 + std::sin(t * 2 + 4) * 0.5f, 1e-5f);
    EXPECT_EQ(vertices[2].x, 3.0f);
    EXPECT_EQ(mesh->vertices()[1].y, 0.0f) << "the shared mesh stays as authored";
}
