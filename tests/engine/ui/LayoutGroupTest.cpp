/*
 * Builds small rows and columns of children with known minimum, preferred and flexible widths,
 * forces a layout rebuild and compares the resulting rectangles with hand-worked numbers. A table
 * drives the sharing of width in a row; separate tests cover a column that grows to fit its
 * content and layout components that arrive after a first pass. Rectangles are read after
 * ForceRebuildLayoutImmediate, because no frame is ticked here to do the layout.
 */
#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace uitest;

namespace {

struct Child {
    float minW, prefW, flexW;
};

// Gives the child a LayoutElement, through which the groups learn its wishes. The height is fixed
// at 30, so the cases differ in width alone.
RectTransform* AddChild(RectTransform* parent, const std::string& name, Child c) {
    // The 10 x 10 size is just a start. A child that still has it after a rebuild was not touched
    // by any group.
    RectTransform* rt = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* le = rt->gameObject()->AddComponent<LayoutElement>();
    le->minWidth = c.minW;
    le->preferredWidth = c.prefW;
    le->flexibleWidth = c.flexW;
    le->preferredHeight = 30;
    return rt;
}

struct RowCase {
    // Also becomes the suffix of the test's name, so it must be unique and keep to letters, digits
    // and underscores.
    const char* name;
    float width;
    std::vector<Child> children;
    std::vector<float> expectedX;  // left edges, relative to the row's left
    std::vector<float> expectedW;
};

class HorizontalLayoutWidths : public ::testing::TestWithParam<RowCase> {};

// A row with padding 10 left / 20 right and spacing 5, children not force-expanded.
TEST_P(HorizontalLayoutWidths, ChildrenShareTheRow) {
    const RowCase& c = GetParam();
    Engine engine;
    Canvas* canvas = MakeCanvas();
    // Anchored and pivoted at the canvas's lower left corner, so a child's world x is also its
    // distance from the row's left edge.
    RectTransform* row = MakeRect(canvas->transform(), "Row", {0, 0}, {0, 0}, {0, 0}, {c.width, 50}, {0, 0});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->padding.left = 10;
    h->padding.right = 20;
    h->padding.top = 4;
    h->spacing = 5;
    // With this off, leftover width goes to children that ask for it through their flexible width;
    // the no_flexible case depends on that.
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = false;
    std::vector<RectTransform*> kids;
    for (size_t i = 0; i < c.children.size(); ++i) kids.push_back(AddChild(row, "C" + std::to_string(i), c.children[i]));
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    for (size_t i = 0; i < kids.size(); ++i) {
        Rect r = kids[i]->worldRect();
        EXPECT_NEAR(r.x, c.expectedX[i], 1e-3f) << c.name << " child " << i;
        EXPECT_NEAR(r.width, c.expectedW[i], 1e-3f) << c.name << " child " << i;
        // World y grows upwards, so the top padding is taken off the row's height: 50 - 4 = 46.
        EXPECT_NEAR(r.yMax(), 50 - 4, 1e-3f) << "children hang from the top padding";
        EXPECT_NEAR(r.height, 30, 1e-3f);
    }
}

// Flexible: 105 splits into 26.25 and 78.75, giving widths 126.25 and 138.75, and the second child
// starts at 10 + 126.25 + 5 = 141.25. Between: 135 - 30 - 5 leaves 100, halfway from the minimum
// sum 60 to the preferred sum 140, so 40..80 gives 60 and 20..60 gives 40. Below: the second child
// ends at 55 + 20 = 75, past the row's 50.
INSTANTIATE_TEST_SUITE_P(
    Table, HorizontalLayoutWidths,
    ::testing::Values(
        // Preferred 30 + 100 + 5 + 60 = 195 of 300: 105 left over, shared 1:3 by flexible width.
        RowCase{"flexible_share", 300, {{0, 100, 1}, {0, 60, 3}}, {10, 141.25f}, {126.25f, 138.75f}},
        // No flexible child: the block sits at the left (upper-left alignment) at preferred widths.
        RowCase{"no_flexible", 300, {{0, 100, 0}, {0, 60, 0}}, {10, 115}, {100, 60}},
        // Too narrow for preferred: widths go between min and preferred (halfway here).
        RowCase{"between_min_and_preferred", 30 + 5 + 100, {{40, 80, 1}, {20, 60, 1}}, {10, 75}, {60, 40}},
        // Narrower than the minimums: minimums stand and overflow.
        RowCase{"below_min", 50, {{40, 80, 0}, {20, 60, 0}}, {10, 55}, {40, 20}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(LayoutGroupTest, ForceExpandAndAlignmentInAColumnWithAFittedContent) {
    Engine engine;
    Canvas* canvas = MakeCanvas();
    // Anchor and pivot are at the top left, so when the fitter changes the height the top edge
    // stays at 720 and the column grows downwards.
    RectTransform* col = MakeRect(canvas->transform(), "Col", {0, 1}, {0, 1}, {0, 0}, {200, 10}, {0, 1});
    auto* v = col->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->childForceExpandHeight = false;
    // Together these two stretch the children from their preferred 50 to the column's full 200.
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    auto* fit = col->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* a = AddChild(col, "A", {0, 50, 0});
    RectTransform* b = AddChild(col, "B", {0, 50, 0});
    RectTransform* hidden = AddChild(col, "Hidden", {0, 50, 0});
    // An inactive child takes neither height nor spacing, so the column is 70 high and not 110.
    hidden->gameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(col);
    EXPECT_NEAR(col->rect().height, 30 + 10 + 30, 1e-3f);  // the fitter grew the column to its rows
    ExpectRect(a->worldRect(), 0, 720 - 30, 200, 30);
    ExpectRect(b->worldRect(), 0, 720 - 70, 200, 30);

    hidden->gameObject()->SetActive(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(col);
    // Three rows of 30 and two gaps of 10.
    EXPECT_NEAR(col->rect().height, 110, 1e-3f);
    ExpectRect(hidden->worldRect(), 0, 720 - 110, 200, 30);
}

// Objects already laid out once without a layout group must not keep being treated as plain: a group added
// later (also one made before that pass), a fitter added later and a clone all take effect on the next rebuild.
TEST(LayoutGroupTest, LayoutComponentsAddedOrClonedAfterAPassTakePart) {
    Engine engine;
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect(canvas->transform(), "Row", {0, 0}, {0, 0}, {0, 0}, {300, 50}, {0, 0});
    RectTransform* a = AddChild(row, "A", {0, 100, 0});
    RectTransform* b = AddChild(row, "B", {0, 60, 0});
    // Exists before the first pass but belongs to no object yet, so that pass cannot know about
    // it.
    auto madeEarly = std::make_shared<HorizontalLayoutGroup>();
    madeEarly->childForceExpandWidth = false;
    madeEarly->childForceExpandHeight = false;
    madeEarly->spacing = 5;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    ExpectRect(a->worldRect(), 150 - 5, 25 - 5, 10, 10);  // untouched: centred 10 x 10

    row->gameObject()->AddComponentInstance(madeEarly, ~0u);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // The group now places the children from the upper left: y is 50 - 30 = 20, and B starts at
    // 100 + 5 = 105.
    ExpectRect(a->worldRect(), 0, 20, 100, 30);
    ExpectRect(b->worldRect(), 105, 20, 60, 30);

    RectTransform* col = MakeRect(canvas->transform(), "Col", {0, 1}, {0, 1}, {0, 0}, {200, 10}, {0, 1});
    RectTransform* c = AddChild(col, "C", {0, 50, 0});
    // Runs while the column has neither group nor fitter, so that both are added to something
    // already laid out as plain.
    LayoutRebuilder::ForceRebuildLayoutImmediate(col);
    auto* v = col->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    col->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(col);
    EXPECT_NEAR(col->rect().height, 30, 1e-3f);
    ExpectRect(c->worldRect(), 0, 720 - 30, 200, 30);

    GameObject* copy = Object::Instantiate(row->gameObject(), canvas->transform());
    auto* copyRow = static_cast<RectTransform*>(copy->transform());
    // Lifts the copy by 100, which is why its child is expected at y = 20 + 100 = 120.
    copyRow->SetAnchoredPosition({0, 100});
    auto* copyB = static_cast<RectTransform*>(copyRow->Find("B"));
    // Changed on the copy alone. The original B keeping its 60 below shows that the clone has a
    // LayoutElement of its own.
    copyB->GetComponent<LayoutElement>()->preferredWidth = 80;
    LayoutRebuilder::ForceRebuildLayoutImmediate(copyRow);
    ExpectRect(copyB->worldRect(), 105, 120, 80, 30);
    ExpectRect(b->worldRect(), 105, 20, 60, 30);
}

}  // namespace
