#include "UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

struct ScreenCase {
    int width, height;
    float scale;            // expected canvas scale factor
    Rect stretched;         // inset panel, screen pixels
    Rect cornerButton;      // 200 x 80 button pinned 20 units from the top-right corner
};

// Reference 1280 x 720, matching width and height half and half.
class AnchoredLayoutAtScreenSizes : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(AnchoredLayoutAtScreenSizes, RectsFollowAnchorsAndScale) {
    const ScreenCase& c = GetParam();
    Engine engine;
    Canvas* canvas = MakeCanvas(c.width, c.height, {1280, 720}, 0.5f);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);

    RectTransform* panel = MakeRect(canvas->transform(), "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->SetOffsetMin({10, 20});
    panel->SetOffsetMax({-30, -40});
    RectTransform* button = MakeRect(panel, "Button", {1, 1}, {1, 1}, {-20, -20}, {200, 80}, {1, 1});

    ExpectRect(panel->worldRect(), c.stretched.x, c.stretched.y, c.stretched.width, c.stretched.height, 0.01f);
    ExpectRect(button->worldRect(), c.cornerButton.x, c.cornerButton.y, c.cornerButton.width,
               c.cornerButton.height, 0.01f);
    // Local rect: origin at the pivot (upper right for the button).
    ExpectRect(button->rect(), -200, -80, 200, 80);
}

constexpr float kHalf = 0.70710678f;  // sqrt(2)/2: 2x wider, same height, blended half and half in log space

INSTANTIATE_TEST_SUITE_P(
    TwoScreens, AnchoredLayoutAtScreenSizes,
    ::testing::Values(
        // The reference screen: one unit is one pixel.
        ScreenCase{1280, 720, 1.0f, Rect(10, 20, 1280 - 40, 720 - 60), Rect(1280 - 30 - 20 - 200, 720 - 40 - 20 - 80, 200, 80)},
        // Half the size: everything halves.
        ScreenCase{640, 360, 0.5f, Rect(5, 10, 620, 330), Rect(640 - 25 - 100, 360 - 30 - 40, 100, 40)},
        // Twice as wide, same height: scale sqrt(2); canvas is 2560/s x 720/s units.
        ScreenCase{2560, 720, 2 * kHalf, Rect(10 * 2 * kHalf, 20 * 2 * kHalf, 2560 - 40 * 2 * kHalf, 720 - 60 * 2 * kHalf),
                   Rect(2560 - 250 * 2 * kHalf, 720 - 140 * 2 * kHalf, 200 * 2 * kHalf, 80 * 2 * kHalf)}));

TEST(RectTransformTest, OffsetsAndSizeDeltaDescribeTheSameRect) {
    Engine engine;
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->transform(), "R", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {0, 100});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({5, 7});
    EXPECT_EQ(rt->offsetMin(), Vector2(5, 7));
    EXPECT_EQ(rt->offsetMax(), Vector2(5, 107));
    ExpectRect(rt->rect(), 0, 0, 640, 100);
    rt->SetOffsetMax({-10, 50});
    EXPECT_EQ(rt->offsetMin(), Vector2(5, 7));
    ExpectRect(rt->worldRect(), 320 + 5, 360 + 7, 640 - 15, 43);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt->rect().width, 100, 1e-4f);
}

TEST(RectTransformTest, ChildrenFollowAParentResizeAndReparent) {
    Engine engine;
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect(canvas->transform(), "A", {0, 0}, {0, 0}, {100, 100}, {200, 200}, {0, 0});
    RectTransform* child = MakeRect(a, "Child", {1, 1}, {1, 1}, {0, 0}, {10, 10});
    ExpectRect(child->worldRect(), 295, 295, 10, 10);
    a->SetSizeDelta({400, 400});
    ExpectRect(child->worldRect(), 495, 495, 10, 10);

    RectTransform* b = MakeRect(canvas->transform(), "B", {1, 0}, {1, 0}, {0, 0}, {100, 100}, {1, 0});
    child->SetParent(b, false);
    ExpectRect(child->worldRect(), 1275, 95, 10, 10);
}

TEST(RectTransformTest, RotatedAndScaledRectsHitTestInTheirOwnSpace) {
    Engine engine;
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->transform(), "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20});
    EXPECT_TRUE(rt->ContainsWorldPoint({640 + 90, 360}));
    rt->SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(rt->ContainsWorldPoint({640 + 90, 360}));
    EXPECT_TRUE(rt->ContainsWorldPoint({640, 360 + 90}));
    rt->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_FALSE(rt->ContainsWorldPoint({640, 360 + 90}));
    EXPECT_TRUE(rt->ContainsWorldPoint({640, 360 + 45}));
}

// The frame's pass alone (no setter, no world read first) places a deep chain after a subtree moves under a
// parent of another size.
TEST(RectTransformTest, TheFramePassPlacesADeepChainAfterAReparent) {
    Engine engine;
    Canvas* canvas = MakeCanvas();
    RectTransform* small = MakeRect(canvas->transform(), "Small", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    RectTransform* wide = MakeRect(canvas->transform(), "Wide", {0, 0}, {1, 1}, {0, 0}, {-80, -20}, {0, 0});
    RectTransform* outer = MakeRect(small, "Outer", {0, 0}, {1, 1}, {0, 0}, {-10, -10});
    RectTransform* inner = MakeRect(outer, "Inner", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    RectTransform* dot = MakeRect(inner, "Dot", {1, 1}, {1, 1}, {-2, -3}, {4, 4});
    outer->SetParent(wide, false);
    UiModule::LayoutCanvas(*canvas, 1280, 720);
    // Wide: 1200 x 700 from the lower left; Outer: 1190 x 690 centred in it; Inner: its right half.
    EXPECT_EQ(outer->localPosition(), Vector3(600, 350, 0));
    EXPECT_EQ(inner->localPosition(), Vector3(0, -345, 0));
    EXPECT_EQ(dot->localPosition(), Vector3(595 - 2, 690 - 3, 0));
    ExpectRect(dot->worldRect(), 600 + 595 - 2 - 2, 5 + 690 - 3 - 2, 4, 4);
}

// The frame's pass leaves switched-off subtrees alone; switching one on places it before any read, as if it had
// been laid out every frame like its always-on twin.
TEST(RectTransformTest, ASubtreeSwitchedOnAfterAScreenChangeIsPlacedAtOnce) {
    Engine engine;
    Canvas* canvas = MakeCanvas();
    auto build = [&](const char* name) {
        RectTransform* panel = MakeRect(canvas->transform(), name, {0, 0}, {1, 1}, {0, 0}, {-40, -20});
        RectTransform* row = MakeRect(panel, "Row", {0, 1}, {1, 1}, {0, -10}, {0, 30}, {0.5f, 1});
        MakeRect(row, "Badge", {1, 0.5f}, {1, 0.5f}, {-5, 0}, {12, 12}, {1, 0.5f});
        return panel;
    };
    RectTransform* hidden = build("Hidden");
    RectTransform* shown = build("Shown");
    UiModule::LayoutCanvas(*canvas, 1280, 720);
    hidden->gameObject()->SetActive(false);
    UiModule::LayoutCanvas(*canvas, 2560, 720);
    auto badge = [](RectTransform* panel) { return panel->transform()->GetChild(0)->GetChild(0); };
    ASSERT_NE(badge(hidden)->localPosition(), badge(shown)->localPosition()) << "the screen change must move the badge";
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(hidden->localPosition(), shown->localPosition());
    EXPECT_EQ(hidden->transform()->GetChild(0)->localPosition(), shown->transform()->GetChild(0)->localPosition());
    EXPECT_EQ(badge(hidden)->localPosition(), badge(shown)->localPosition());
}

}  // namespace
