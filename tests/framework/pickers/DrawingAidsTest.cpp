/*
 * Checks blend formulas, the decomposition of a transform matrix and the recording of arrow
 * gizmos. The first two are calls on fixed numbers. The arrow test works on static state:
 * GizmosLite and UtilsGizmos add strokes to the list in GizmoLines, but only while its switch is
 * on. The test therefore clears the list between steps and puts switch, list and colour back at
 * the end.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "framework/pickers/BlendLayers.h"
#include "framework/pickers/GizmoLines.h"
#include "framework/pickers/GizmosLite.h"
#include "framework/pickers/Matrix4x4Utils.h"
#include "framework/pickers/UtilsGizmos.h"

using cobrill::BlendLayers;
using cobrill::GizmoLines;
using cobrill::GizmosLite;
using engine::Vector3;

TEST(BlendLayersTest, ChannelFunctions) {
    // Dodge is base / (1 - blend): 0.2 / 0.5 = 0.4. Burn is 1 - (1 - base) / blend: 1 - 0.2 / 0.5
    // = 0.6. The cases with blend 1 and blend 0 are those where the divisor would be zero, so they
    // need fixed results.
    struct Case {
        const char* name;
        // Vivid light burns with twice the blend below one half, so 0.25 acts as 0.5 and gives
        // 0.6. Above it, it dodges with 2 × (0.75 - 0.5) = 0.5, giving 0.2 / 0.5 = 0.4. Hard mix
        // reduces its result to 0 or 1.
        float value, expected;
    } cases[] = {
        {"dodge 0.5 0.5", BlendLayers::BlendColorDodgef(0.5f, 0.5f), 1},
        {"dodge 0.2 0.5", BlendLayers::BlendColorDodgef(0.2f, 0.5f), 0.4f},
        {"dodge blend 1", BlendLayers::BlendColorDodgef(0.0f, 1.0f), 1},
        {"burn 0.5 0.5", BlendLayers::BlendColorBurnf(0.5f, 0.5f), 0},
        {"burn 0.8 0.5", BlendLayers::BlendColorBurnf(0.8f, 0.5f), 0.6f},
        {"burn blend 0", BlendLayers::BlendColorBurnf(1.0f, 0.0f), 0},
        {"vivid low", BlendLayers::BlendVividLightf(0.8f, 0.25f), 0.6f},
        {"vivid high", BlendLayers::BlendVividLightf(0.2f, 0.75f), 0.4f},
        {"hard mix 0.2 0.9", BlendLayers::BlendHardMixf(0.2f, 0.9f), 1},
        {"hard mix 0.2 0.1", BlendLayers::BlendHardMixf(0.2f, 0.1f), 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-6f) << c.name;
    // The channels are mixed one by one, but alpha comes out as 1 although the inputs are 0.3 and
    // 0.
    const engine::Color mixed = BlendLayers::BlendHardMix({0.2f, 0.2f, 0.9f, 0.3f}, {0.9f, 0.1f, 0.9f, 0.0f});
    EXPECT_EQ(mixed.r, 1.0f);
    EXPECT_EQ(mixed.g, 0.0f);
    EXPECT_EQ(mixed.b, 1.0f);
    EXPECT_EQ(mixed.a, 1.0f);
}

TEST(Matrix4x4UtilsTest, TakesATransformMatrixApart) {
    const engine::Quaternion rotation = engine::Quaternion::Euler(10, 70, -20);
    // The three scales differ, so a rotation read from the matrix is right only if the scale of
    // each axis has been divided out.
    const auto m = engine::Matrix4x4::TRS(Vector3(1, 2, 3), rotation, Vector3(2, 3, 4));
    EXPECT_EQ(cobrill::Matrix4x4Utils::extractPosition(m), Vector3(1, 2, 3));
    EXPECT_TRUE(cobrill::Matrix4x4Utils::extractRotation(m) == rotation);
    const engine::Vector4 scale = cobrill::Matrix4x4Utils::extractScale(m);
    EXPECT_NEAR(scale.x, 2, 1e-5f);
    EXPECT_NEAR(scale.y, 3, 1e-5f);
    EXPECT_NEAR(scale.z, 4, 1e-5f);
}

TEST(GizmoTest, ArrowsAreRecordedOnlyBehindTheSwitch) {
    GizmoLines::Clear();
    GizmosLite::drawArrowXY(Vector3::zero, Vector3(0, 0, 5));
    EXPECT_TRUE(GizmoLines::lines().empty()) << "off by default";

    GizmoLines::SetEnabled(true);
    GizmosLite::color = engine::Color::red;
    GizmosLite::drawLineArrowYZ(Vector3::zero, Vector3(0, 0, 5));
    // An arrow is three strokes: the shaft at index 0, then the two halves of the head.
    ASSERT_EQ(GizmoLines::lines().size(), 3u);
    EXPECT_EQ(GizmoLines::lines()[0].to, Vector3(0, 0, 5));
    for (int i = 1; i < 3; ++i) {
        const auto& stroke = GizmoLines::lines()[static_cast<std::size_t>(i)];
        EXPECT_EQ(stroke.from, Vector3(0, 0, 5)) << "heads sit at the tip";
        // No head length is passed, so this is the default of drawLineArrowYZ; drawArrowXY has a
        // shorter one, 0.2.
        EXPECT_NEAR((stroke.to - stroke.from).magnitude(), 0.35f, 1e-5f);
        EXPECT_LT(stroke.to.z, 5.0f) << "pointing back along the shaft";
        EXPECT_NEAR(stroke.to.x, 0.0f, 1e-5f) << "the head lies in the YZ plane";
        EXPECT_EQ(stroke.color.r, 1.0f);
    }

    // Along x the direction is parallel to the look-up vector (the world's left): still a plain head.
    GizmoLines::Clear();
    GizmosLite::drawArrowXY(Vector3::zero, Vector3(-5, 0, 0));
    ASSERT_EQ(GizmoLines::lines().size(), 3u);
    EXPECT_NEAR((GizmoLines::lines()[1].to - Vector3(-5, 0, 0)).magnitude(), 0.2f, 1e-5f);

    GizmoLines::Clear();
    // 0.04² + 0.05² = 0.0041, which is below the limit even though neither component is zero.
    GizmosLite::drawRayArrowXY(Vector3::zero, Vector3(0.04f, 0.05f, 0), 1, 20);
    EXPECT_TRUE(GizmoLines::lines().empty()) << "a ray of squared length 0.005 or less draws nothing";

    // The list is still empty from the step before, so the count of three belongs to this arrow
    // alone.
    velmora::UtilsGizmos::DrawLineArrowYZ(Vector3::zero, Vector3(0, 0, 4), 1, 30);
    ASSERT_EQ(GizmoLines::lines().size(), 3u);
    EXPECT_EQ(GizmoLines::lines()[1].from, Vector3(0, 0, 2)) << "the head sits half-way";

    // This state outlives the test. Left on, the switch would break tests that expect recording to
    // be off by default.
    GizmoLines::SetEnabled(false);
    GizmoLines::Clear();
    GizmosLite::color = engine::Color::white;
}
