/*
 * Checks small utility classes against fixed inputs and known results: stored preferences, number
 * and text formatting, digests, colour conversion, vector geometry and a click guard. Several
 * tests run a table of cases through one function and name the case on failure. Two need
 * surroundings: the preferences test opens a database file and removes it at the end, and the
 * click guard test needs an engine whose ticks move time on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "framework/utils/ColorUtils.h"
#include "framework/utils/InputInvalidator.h"
#include "framework/utils/MD5.h"
#include "framework/utils/NumberFormatter.h"
#include "framework/utils/SharedObject.h"
#include "framework/utils/Utils.h"
#include "framework/utils/VectorsUtils.h"

using engine::Vector3;

namespace {
// Compares per component with an absolute tolerance. Failures are reported at these lines, so the
// callers that loop over a table set a SCOPED_TRACE with the case name.
void expectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}
}  // namespace

TEST(SharedObject, BoolsAreIntegersAboveZero) {
    // The process id in the name keeps test runs that overlap from sharing one database.
    const auto file = std::filesystem::temp_directory_path() / ("velmora_fw_prefs_" + std::to_string(::getpid()) + ".db");
    ASSERT_TRUE(engine::Preferences::Open(file.string()));
    // Keys left in the file by an earlier run would make the "absent" case find a value.
    engine::Preferences::DeleteAll();
    struct Case { const char* key; int stored; bool absent; bool expected; };
    // The fallback passed below is true. "neg" and "zero" giving false therefore proves that the
    // stored value was used, while "absent" giving true proves the fallback was.
    const Case cases[] = {{"neg", -3, false, false}, {"two", 2, false, true}, {"zero", 0, false, false},
                          {"absent", 0, true, true}};
    for (const auto& c : cases) {
        if (!c.absent) engine::Preferences::SetInt(c.key, c.stored);
        EXPECT_EQ(cobrill::SharedObject::getBool(c.key, true), c.expected) << c.key;
    }
    cobrill::SharedObject::setBool("flag", true);
    // The fallback of -1 tells a key that was never written apart from a stored 0 or 1.
    EXPECT_EQ(engine::Preferences::GetInt("flag", -1), 1);
    cobrill::SharedObject::setString("name", "Velmora");
    EXPECT_EQ(cobrill::SharedObject::getString("name", ""), "Velmora");
    EXPECT_EQ(cobrill::SharedObject::getFloat("nothing", 2.5f), 2.5f);
    EXPECT_TRUE(cobrill::SharedObject::hasKey("name"));
    // Closing comes first so that the database is no longer in use when its file is removed.
    engine::Preferences::Close();
    std::filesystem::remove(file);
}

TEST(NumberFormatter, FixedCultureGroups) {
    // 1000 is the smallest value that needs a separator. The int64 minimum has no positive
    // counterpart, so a formatter that negates the number before grouping its digits would
    // overflow on it.
    const std::pair<std::int64_t, const char*> ints[] = {
        {0, "0"}, {7, "7"}, {1000, "1,000"}, {999999, "999,999"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}};
    for (const auto& [value, text] : ints) EXPECT_EQ(cobrill::NumberFormatter::format(value), text);
    EXPECT_EQ(cobrill::NumberFormatter::format(1.5f), "1.50");
    // -0.125 is exact in binary and so a true tie. It must round away from zero to -0.13; rounding
    // half to even would give -0.12.
    EXPECT_EQ(cobrill::NumberFormatter::format(-0.125f), "-0.13");
}

TEST(MD5, DigestVectors) {
    EXPECT_EQ(cobrill::MD5::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(cobrill::MD5::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The input is one character in UTF-8, so the digest must be taken over its two bytes.
    EXPECT_EQ(cobrill::MD5::Md5Sum("\xC3\xA9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
}

TEST(ColorUtils, HsvSectorsAndConversions) {
    struct Case { float h; engine::Color expected; };
    // With s = v = 0.8 the lowest channel is 0.8 × (1 - 0.8) = 0.16. A hue of 360 is not folded
    // back to 0: its blue is 0.8, not 0.16. For -10 the position within the 60° sector is 50/60 =
    // 5/6, which makes blue 0.8 × (1 - 0.667) = 0.267.
    const Case cases[] = {{120, {0.16f, 0.8f, 0.16f}}, {0, {0.8f, 0.16f, 0.16f}}, {360, {0.8f, 0.16f, 0.8f}},
                          {-10, {0.8f, 0.16f, 0.8f * (1 - 0.8f * (5.0f / 6))}}};
    for (const auto& c : cases) {
        engine::Color got = cobrill::ColorUtils::HSVtoRGB(c.h, 0.8f, 0.8f);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.h;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.h;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.h;
        EXPECT_EQ(got.a, 1.0f);
    }
    // With no saturation the hue has no influence and the channels equal the value, so exact
    // comparison works.
    engine::Color grey = cobrill::ColorUtils::HSVtoRGB(200, 0, 0.3f);
    EXPECT_EQ(grey.r, 0.3f);
    EXPECT_EQ(grey.b, 0.3f);

    float h, s, v;
    cobrill::ColorUtils::RGBtoHSV(0.16f, 0.8f, 0.16f, h, s, v);
    EXPECT_NEAR(h, 120, 1e-3f);
    EXPECT_NEAR(s, 0.8f, 1e-5f);
    EXPECT_NEAR(v, 0.8f, 1e-6f);
    cobrill::ColorUtils::RGBtoHSV(0, 0, 0, h, s, v);
    // Black has no hue, which is reported as -1. Its saturation must be set to 0 directly, since
    // dividing by a maximum of 0 is impossible.
    EXPECT_EQ(h, -1);
    EXPECT_EQ(s, 0);

    // The integer is read as 0xRRGGBB, and alpha is filled in as 255.
    EXPECT_EQ(cobrill::ColorUtils::hexToColor(0x12AB34), engine::Color32(0x12, 0xAB, 0x34, 255));
    EXPECT_NEAR(cobrill::ColorUtils::normalizeRGB(255, 0, 51, 255).b, 0.2f, 1e-6f);
}

TEST(VectorsUtils, SegmentProjection) {
    const Vector3 a(0, 0, 0), b(10, 0, 0);
    struct Case { const char* name; Vector3 point, start, end, expected; };
    // The foot of the perpendicular is held within the segment, so points past an end give that
    // end. With start equal to end there is no direction to project on, and the shared point is
    // returned.
    const Case cases[] = {{"beyond the end", {15, 3, 0}, a, b, b},
                          {"behind the start", {-5, 2, 0}, a, b, a},
                          {"inside", {4, 7, 0}, a, b, {4, 0, 0}},
                          {"no length", {4, 7, 0}, b, b, b}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(VectorsUtils::ProjectPointLine(c.point, c.start, c.end), c.expected);
    }
    EXPECT_NEAR(VectorsUtils::DistancePointLine({4, 7, 0}, a, b), 7, 1e-5f);
    // The offset moves the foot along the direction from a to b: x is 4 + 3 = 7.
    expectNear(VectorsUtils::ProjectPointLineDirOffset({4, 7, 0}, a, b, 3), {7, 0, 0});

    // The first argument is a distance from a, not a fraction: 2.5 gives x = 2.5, and 20 exceeds
    // the length of 10 and stops at b.
    expectNear(VectorsUtils::MiddlePositionBeetwenTwoPoint(2.5f, a, b), {2.5f, 0, 0});
    expectNear(VectorsUtils::MiddlePositionBeetwenTwoPoint(20, a, b), b);
    // Equal ends have a zero difference, and normalising it by plain division would produce NaN.
    const Vector3 same = VectorsUtils::MiddlePositionBeetwenTwoPoint(1, b, b);
    EXPECT_FALSE(std::isnan(same.x));
    expectNear(same, b);
}

TEST(VectorsUtils, AnglesAreSignedLeftPositive) {
    const Vector3 fwd(0, 0, 1), up(0, 1, 0);
    struct Case { const char* name; Vector3 target; float dir, a180, a360; };
    // The signs run opposite ways: to the right AngleDir is 1 but Angle180 is -90. Angle360 adds
    // 360 to a negative angle, so -90 becomes 270. Straight behind has no side, and its angle
    // counts as +180.
    const Case cases[] = {{"ahead", {0, 0, 1}, 0, 0, 0},
                          {"right", {1, 0, 0}, 1, -90, 270},
                          {"left", {-1, 0, 0}, -1, 90, 90},
                          {"behind", {0, 0, -1}, 0, 180, 180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VectorsUtils::AngleDir(fwd, c.target, up), c.dir);
        EXPECT_NEAR(VectorsUtils::Angle180(fwd, c.target, up), c.a180, 1e-3f);
        EXPECT_NEAR(VectorsUtils::Angle360(fwd, c.target, up), c.a360, 1e-3f);
    }
    // The target lies about 2.9° to the right, so the result is near 357 and not a small negative
    // number.
    const float slightly = VectorsUtils::Angle360(fwd, Vector3(0.05f, 0, 1), up);
    EXPECT_GT(slightly, 350);
    EXPECT_LT(slightly, 360);
    EXPECT_NEAR(VectorsUtils::Vel360(fwd, Vector3(-1, 0, 0), up, 2), 1, 1e-5f);
}

TEST(InputInvalidator, AcceptsOneClickPerIntervalOfUnscaledTime) {
    engine::Engine engine;
    auto* guard = engine::GameObject::Create("Guard")->AddComponent<cobrill::InputInvalidator>();
    engine.clock().timeScale = 0;  // paused: the guard runs on regardless
    // Spreads the time over ten ticks, so the guard sees a run of short frames instead of one long
    // one.
    auto advance = [&](float seconds) {
        for (int i = 0; i < 10; ++i) engine.Tick(seconds / 10);
    };
    advance(0.6f);
    EXPECT_FALSE(guard->invalidateEvent());  // still inside the first interval after creation
    advance(0.1f);
    // True means the click is accepted. The interval since creation thus ends somewhere between
    // 0.6 and 0.7 seconds.
    EXPECT_TRUE(guard->invalidateEvent());
    advance(0.3f);
    EXPECT_FALSE(guard->invalidateEvent());
    // The refused click must not restart the interval: 0.3 + 0.4 = 0.7 seconds have passed since
    // the accepted one, but merely 0.4 since the refusal.
    advance(0.4f);
    EXPECT_TRUE(guard->invalidateEvent());
}

TEST(Utils, AngleAndTextRoutines) {
    // The separator follows the last element too, which is why the expected texts end in a comma
    // and a space.
    EXPECT_EQ(cobrill::Utils::arrayToString(std::vector<int>{1, 2}), "1, 2, ");
    EXPECT_EQ(cobrill::Utils::arrayToString(std::vector<bool>{true, false}), "True, False, ");
    EXPECT_EQ(cobrill::Utils::arrayToString(std::vector<double>{}), "");
    // Reversal goes by character, so the two bytes of the UTF-8 letter keep their order. The
    // expected literal is split because the hex escape would otherwise take in the "ba" as further
    // digits.
    EXPECT_EQ(cobrill::Utils::reverse("ab\xC3\xA9"), "\xC3\xA9" "ba");
    EXPECT_FLOAT_EQ(cobrill::Utils::clampAngle(-30), 330);
    // 725 - 2 × 360 = 5, so more than one turn has to be taken off.
    EXPECT_FLOAT_EQ(cobrill::Utils::clampAngle(725), 5);
    EXPECT_FLOAT_EQ(cobrill::Utils::normalizeAngle(-30, 360), 330);
    // In float arithmetic 1.1f - 1.0f comes out slightly above 0.1f, so the tolerance needs the
    // small extra.
    EXPECT_TRUE(cobrill::Utils::compare(1.0f, 1.1f, 0.1f + 1e-6f));
    // A distance equal to the limit does not count as near.
    EXPECT_FALSE(cobrill::Utils::Approx({0, 0, 0}, {0.1f, 0, 0}, 0.1f));
    expectNear(cobrill::Utils::parseVector3("(1.5, -2, 3)"), {1.5f, -2, 3});
    EXPECT_THROW(cobrill::Utils::parseVector3("(1, 2)"), std::invalid_argument);
}
