/*
 * Feeds pointer events to an EventSystem and checks which buttons report a click. The fixture's
 * buttons append their names to a shared list, so a test reads both the winner and the order from
 * it. A click is a Began and an Ended event for pointer 0, with Moved between them for a drag. The
 * cases cover overlap, blocking overlays, disabled buttons, scrolling and throwing handlers.
 */
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace uitest;

namespace {

class EventSystemTest : public ::testing::Test {
protected:
    Engine engine;
    EventSystem events;
    // Members are initialised in declaration order, so the canvas is created after the engine and
    // the event system; keep it below them.
    Canvas* canvas = MakeCanvas();
    std::vector<std::string> clicks;

    Button* MakeButton(Transform* parent, const std::string& name, Vector2 center, Vector2 size) {
        RectTransform* rt = MakeRect(parent, name, {0, 0}, {0, 0}, center, size);
        rt->gameObject()->AddComponent<Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    void Click(Vector2 p) { Click(p, p); }
    void Click(Vector2 down, Vector2 up) {
        events.Process({0, down, PointerPhase::Began});
        events.Process({0, up, PointerPhase::Ended});
    }
};

TEST_F(EventSystemTest, TheTopmostOfOverlappingButtonsTakesTheClick) {
    // Back covers x 50 to 150 and Front x 100 to 200, so 80 and 190 hit one button each while 120
    // lies in the shared strip.
    MakeButton(canvas->transform(), "Back", {100, 100}, {100, 100});
    MakeButton(canvas->transform(), "Front", {150, 100}, {100, 100});  // later sibling: drawn on top
    Click({80, 100});   // only Back
    Click({120, 100});  // both: Front wins
    Click({190, 100});  // only Front
    Click({300, 100});  // nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Front", "Front"}));

    // A canvas of higher sort order is above, whatever the sibling order.
    Canvas* top = MakeCanvas();
    top->sortingOrder = 5;
    // Popup spans x 110 to 130, inside the strip where Back and Front overlap, so three buttons
    // compete for the click at 120.
    MakeButton(top->transform(), "Popup", {120, 100}, {20, 20});
    Click({120, 100});
    EXPECT_EQ(clicks.back(), "Popup");
}

TEST_F(EventSystemTest, AnActiveFullScreenOverlaySwallowsClicks) {
    MakeButton(canvas->transform(), "Play", {640, 360}, {200, 100});
    RectTransform* overlay = MakeRect(canvas->transform(), "Overlay", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* image = overlay->gameObject()->AddComponent<Image>();
    image->SetColor(Color(0, 0, 0, 0));  // fully transparent still blocks while the object is active

    Click({640, 360});
    Click({0, 0});  // its edge too
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(events.IsPointerOverGameObject(0));

    overlay->gameObject()->SetActive(false);
    Click({640, 360});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    overlay->gameObject()->SetActive(true);
    // The overlay is let through in two separate ways: first its image stops being a raycast
    // target, then the image is a target again and the group alone turns raycasts off. Together
    // with the inactive case that makes three Play clicks.
    image->raycastTarget = false;
    Click({640, 360});
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    image->raycastTarget = true;
    group->blocksRaycasts = false;
    Click({640, 360});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play", "Play"}));
}

TEST_F(EventSystemTest, AClickNeedsDownAndUpOnTheSameEnabledButton) {
    Button* a = MakeButton(canvas->transform(), "A", {100, 100}, {100, 100});
    MakeButton(canvas->transform(), "B", {300, 100}, {100, 100});
    Click({100, 100}, {300, 100});  // pressed on A, released on B
    Click({300, 100}, {600, 600});  // released off every button
    EXPECT_TRUE(clicks.empty());

    // Clicks are tried with the button disabled and then with its parent group disabled. Both are
    // switched back on before the last click, so the single "A" in the list comes from that one.
    a->SetInteractable(false);
    Click({100, 100});
    a->SetInteractable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Click({100, 100});
    group->interactable = true;
    Click({100, 100});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(EventSystemTest, DraggingAScrollViewCancelsTheClickOnItsRow) {
    RectTransform* view = MakeRect(canvas->transform(), "View", {0, 0}, {0, 0}, {200, 200}, {200, 200});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 600}, {0.5f, 1});
    scroll->content = content;
    scroll->horizontal = false;
    Button* row = MakeButton(content, "Row", {0, 0}, {200, 100});
    // The view spans 100 to 300 on both axes and the content hangs from its top edge. The row's
    // centre is therefore at x 100 + 100 = 200 and y 300 - 50 = 250, the point clicked next.
    row->GetComponent<RectTransform>()->Set({0, 1}, {0, 1}, {100, -50}, {200, 100});
    Click({200, 250});
    EXPECT_EQ(clicks, std::vector<std::string>{"Row"});

    events.Process({0, {200, 250}, PointerPhase::Began});
    // The content follows the pointer up by 40, which takes the row's centre from 250 to 290. The
    // release is thus still over the row, so it is the drag that cancels the click and not a miss.
    events.Process({0, {200, 290}, PointerPhase::Moved});
    events.Process({0, {200, 290}, PointerPhase::Ended});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(content->anchoredPosition().y, 40, 1e-3f);
}

TEST_F(EventSystemTest, AHandlerThatThrowsIsLoggedAndTheNextClickStillWorks) {
    Button* b = MakeButton(canvas->transform(), "B", {100, 100}, {100, 100});
    // This listener is added after the one from MakeButton, so the click is recorded before the
    // throw. Two entries show that the event system still delivers after the first exception.
    b->onClick.Add([] { throw std::runtime_error("boom"); });
    LogCapture log;
    Click({100, 100});
    Click({100, 100});
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(log.contains("boom", LogLevel::Exception));
}

}  // namespace
