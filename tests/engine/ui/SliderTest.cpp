/*
 * Drives one Slider through its setters and a pointer press, and compares its value, its change
 * events and the width of its fill.
 */
#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace uitest;

namespace {

TEST(SliderTest, ValueClampsRoundsAndNotifiesOnlyOnChange) {
    Engine engine;
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->transform(), "Volume", {0, 0}, {0, 0}, {200, 100}, {200, 20});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    RectTransform* fill = MakeRect(rt, "Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0});
    slider->fillRect = fill;
    slider->SetMaxValue(10);
    std::vector<float> seen;
    slider->onValueChanged.Add([&](float v) { seen.push_back(v); });
    // The list carries state from case to case: the second 4 changes nothing, and NaN becomes 0
    // when the value is 0 already, so neither adds an event.
    struct { float set, expect; } cases[] = {{4, 4}, {4, 4}, {12, 10}, {-1, 0}, {std::nanf(""), 0}, {2.5f, 2.5f}};
    for (auto& c : cases) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expect) << c.set;
    }
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 0, 2.5f}));
    // 2.5 out of 10 fills a quarter of the 200-unit width, which is 50.
    EXPECT_NEAR(fill->worldRect().width, 50, 1e-3f);
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(6.6f);
    EXPECT_EQ(slider->value(), 7);
    EXPECT_EQ(seen.size(), 4u);

    PointerEventData e;
    e.position = {100 + 150, 100};  // three quarters along
    slider->OnPointerDown(e);
    EXPECT_EQ(slider->value(), 8);  // 7.5 rounds half to even
}

}  // namespace
