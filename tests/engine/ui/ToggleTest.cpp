/*
 * Checks how toggles in a ToggleGroup switch each other, which events they send and how the check
 * mark follows. Each toggle logs its name with + or - to a shared list, so a test can compare both
 * the set and the order of notifications. Changes come from taps sent through the EventSystem,
 * from setters, or from the group itself during a frame.
 */
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using namespace uitest;

namespace {

class ToggleTest : public ::testing::Test {
protected:
    Engine engine;
    EventSystem events;
    Canvas* canvas = MakeCanvas();
    ToggleGroup* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<std::string> log;

    // The state is set silently before the toggle joins the group, and the logging handler is
    // added last, so these set-up steps leave no entries in the log.
    Toggle* MakeToggle(const std::string& name, float x, bool on) {
        RectTransform* rt = MakeRect(canvas->transform(), name, {0, 0}, {0, 0}, {x, 100}, {80, 40});
        rt->gameObject()->AddComponent<Image>();
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        t->SetIsOnWithoutNotify(on);
        t->SetGroup(group);
        t->onValueChanged.Add([this, name](bool v) { log.push_back(name + (v ? "+" : "-")); });
        return t;
    }
    // Press and release land on the same point with the same pointer id, which makes a click.
    // Toggles are 80 wide and placed 100 apart, so a tap at x = 200 can meet only the one spanning
    // 160 to 240.
    void Tap(float x) {
        events.Process({0, {x, 100}, PointerPhase::Began});
        events.Process({0, {x, 100}, PointerPhase::Ended});
    }
};

TEST_F(ToggleTest, AGroupKeepsOneOnAndClicksNotifyBothSides) {
    Toggle* a = MakeToggle("A", 100, true);
    Toggle* b = MakeToggle("B", 200, false);
    Toggle* c = MakeToggle("C", 300, false);
    Tap(200);
    // The toggle that goes off reports before the one that comes on.
    EXPECT_EQ(log, (std::vector<std::string>{"A-", "B+"}));
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(c->isOn());

    log.clear();
    Tap(200);  // the one that is on stays on: no switch-off allowed
    EXPECT_TRUE(b->isOn());
    EXPECT_TRUE(log.empty());

    group->allowSwitchOff = true;
    Tap(200);
    EXPECT_FALSE(b->isOn());
    EXPECT_EQ(log, std::vector<std::string>{"B-"});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, SettingFromCodeNotifiesLikeAClickUnlessToldNotTo) {
    Toggle* a = MakeToggle("A", 100, true);
    Toggle* b = MakeToggle("B", 200, false);
    b->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"A-", "B+"}));
    log.clear();
    b->SetIsOn(true);  // no change, no event
    EXPECT_TRUE(log.empty());

    a->SetIsOnWithoutNotify(true);  // the group still keeps one on, silently
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    EXPECT_TRUE(log.empty());
}

TEST_F(ToggleTest, TheGroupStartsWithExactlyOneOn) {
    Toggle* a = MakeToggle("A", 100, false);
    Toggle* b = MakeToggle("B", 200, false);
    // Both toggles were made off; the group puts its first one on by the end of this frame.
    engine.RunFrames(1);
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
}

TEST_F(ToggleTest, TheCheckMarkShowsOnlyWhileOn) {
    Toggle* a = MakeToggle("A", 100, false);
    // Without this the group would refuse to let its one active toggle go off further down.
    group->allowSwitchOff = true;
    RectTransform* mark = MakeRect(a->transform(), "Checkmark", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    a->graphic = mark->gameObject()->AddComponent<Image>();
    a->SetIsOn(true);
    EXPECT_EQ(a->graphic->tint().a, 1.0f);
    a->SetIsOnWithoutNotify(false);
    // The mark is hidden through its alpha, and the silent setter has to update it as well:
    // leaving out the event must not leave out the picture.
    EXPECT_EQ(a->graphic->tint().a, 0.0f);
}

// A handler may tear down the page that holds the other toggles while the group is switching them.
TEST_F(ToggleTest, AHandlerDestroyingAnotherToggleOfTheGroupIsSafe) {
    Toggle* a = MakeToggle("A", 100, true);
    Toggle* b = MakeToggle("B", 200, false);
    Toggle* c = MakeToggle("C", 300, false);
    GameObject* doomed = c->gameObject();
    // Switching B on turns A off, and A's handler then destroys C while that switch is still under
    // way.
    a->onValueChanged.Add([doomed](bool) { Object::DestroyImmediate(doomed); });
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    // The destroyed toggle must have left the group's list, leaving A and B.
    EXPECT_EQ(group->toggles().size(), 2u);
}

}  // namespace
