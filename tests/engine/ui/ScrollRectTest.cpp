/*
 * Drives a ScrollRect by normalized position, by drag events and by the wheel, and reads the
 * result from the anchored y of its content. The content is 800 units taller than the viewport
 * (1000 - 200), so y runs from 0 with the top in view to 800 with the bottom in view, while the
 * normalized position runs from 1 down to 0. Whatever the source of the movement, y is expected to
 * stay within these ends.
 */
#include <cmath>
#include <limits>

#include "UiTestSupport.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace uitest;

namespace {

// A 200 x 200 viewport over a 200 x 1000 column of rows pinned to its top.
class ScrollRectTest : public ::testing::Test {
protected:
    // Members are built in this order: the canvas, the rects and the ScrollRect come after the
    // engine and build on each other.
    Engine engine;
    Canvas* canvas = MakeCanvas();
    RectTransform* view = MakeRect(canvas->transform(), "View", {0, 0}, {0, 0}, {100, 100}, {200, 200});
    RectTransform* content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    void SetUp() override {
        scroll->content = content;
        scroll->horizontal = false;
    }
};

TEST_F(ScrollRectTest, VerticalPositionRunsFromBottomToTopAndClamps) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);  // top of the list in view
    // The expected y is (1 - position) * 800 after clamping: 0.25 gives 600, -3 counts as 0 and
    // gives 800, 7 counts as 1 and gives 0.
    struct { float set, expectPos, expectContentY; } cases[] = {
        {0, 0, 800}, {1, 1, 0}, {0.25f, 0.25f, 600}, {-3, 0, 800}, {7, 1, 0},
        {1 - 3.0f / 9.0f, 1 - 3.0f / 9.0f, 800 * 3.0f / 9.0f},
    };
    for (auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expectPos, 1e-4f) << c.set;
        EXPECT_NEAR(content->anchoredPosition().y, c.expectContentY, 1e-2f) << c.set;
    }
}

TEST_F(ScrollRectTest, NotANumberLeavesThePositionAlone) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    float rows = 1, index = 0;
    scroll->SetVerticalNormalizedPosition(1 - index / (rows - 1));  // 0 / 0 with a single row
    scroll->SetVerticalNormalizedPosition(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    // A NaN that reached the layout would stay in the anchored position, so y is checked as well.
    EXPECT_TRUE(std::isfinite(content->anchoredPosition().y));
}

TEST_F(ScrollRectTest, ContentThatFitsDoesNotMove) {
    // 150 units of content in a viewport of 200 leave nothing to scroll, so even position 0 must
    // keep y at 0.
    content->SetSizeDelta({0, 150});
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, DraggingPastTheEndsStopsAtTheEnds) {
    PointerEventData e;
    e.pressPosition = e.position = {100, 100};
    scroll->OnBeginDrag(e);
    e.position = {100, 100 - 300};  // pull down: the top is already in view
    scroll->OnDrag(e);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    // The offset counts from the press point, so the earlier overshoot of 300 leaves no debt: y
    // goes straight to the far end.
    e.position = {100, 100 + 5000};
    scroll->OnDrag(e);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    scroll->OnEndDrag(e);
}

TEST_F(ScrollRectTest, AFlickCoastsOnAndStopsAtTheEnd) {
    PointerEventData e;
    e.pressPosition = e.position = {100, 100};
    scroll->OnBeginDrag(e);
    engine.RunFrames(1);
    e.position = {100, 160};
    scroll->OnDrag(e);
    scroll->OnEndDrag(e);
    // While the pointer is held, the content follows it one to one: 160 - 100 = 60.
    EXPECT_NEAR(content->anchoredPosition().y, 60, 1e-3f);
    engine.RunFrames(10);
    float coasted = content->anchoredPosition().y;
    EXPECT_GT(coasted, 60);
    // Long enough to come to rest; the velocity must then be exactly zero, not just small.
    engine.RunFrames(600);
    EXPECT_LE(content->anchoredPosition().y, 800 + 1e-3f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero);

    scroll->inertia = false;
    scroll->SetVerticalNormalizedPosition(1);
    // The second drag starts where the pointer now is, y = 160, so moving to 220 is again 60
    // units. Without inertia the content must still be at 60 ten frames after the release.
    e.pressPosition = e.position;
    scroll->OnBeginDrag(e);
    engine.RunFrames(1);
    e.position = {100, 220};
    scroll->OnDrag(e);
    scroll->OnEndDrag(e);
    engine.RunFrames(10);
    EXPECT_NEAR(content->anchoredPosition().y, 60, 1e-3f);
}

}  // namespace

namespace {

TEST_F(ScrollRectTest, TheMouseWheelOverAnyRowScrollsTheListAndStopsAtItsEnds) {
    // A row (a raycast target of its own) under the pointer: the wheel reaches the list through it.
    RectTransform* row = MakeRect(content, "Row", {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
    row->gameObject()->AddComponent<Image>();
    // Lays the canvas out for a screen before pointer positions are tested against it.
    canvas->UpdateForScreen(1280, 720);
    EventSystem events;
    auto wheel = [&](float notches) {
        PointerSample s;
        s.position = {200, 200};
        s.scroll = {0, notches};
        events.Process(s);
    };
    wheel(-2);  // towards the user: further down the list
    EXPECT_NEAR(content->anchoredPosition().y, 2 * scroll->scrollSensitivity, 1e-3f);
    wheel(1);
    EXPECT_NEAR(content->anchoredPosition().y, scroll->scrollSensitivity, 1e-3f);
    wheel(50);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    wheel(-500);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
    // Away from the list the wheel does nothing.
    PointerSample outside;
    // Three notches up would lower y if they reached the list, so an unchanged 800 shows they did
    // not.
    outside.position = {900, 600};
    outside.scroll = {0, 3};
    events.Process(outside);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
}

}  // namespace
