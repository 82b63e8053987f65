/*
 * Builds the canvas mesh for images and measures the result instead of comparing vertices one by
 * one. The fixture sets up one 200 x 100 image at the lower left corner, the tests change its
 * properties, and Build batches the canvas again. Fill shapes are judged by bounds and area,
 * transparency by vertex colour, and draw order by the list of graphics.
 */
#include <cmath>

#include "UiTestSupport.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace uitest;

namespace {

// Sums the triangle areas from cross products. The absolute value makes winding irrelevant, but
// overlapping triangles count twice. An empty mesh gives 0.
float Area(const UiMesh& m) {
    float a = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                r = m.vertices[m.indices[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// Starts from an inverted box, so the first vertex sets both corners. An empty mesh would return
// that inverted box. Vertices count even if no index uses them.
Rect Bounds(const UiMesh& m) {
    Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (auto& v : m.vertices) {
        lo = Vector2::Min(lo, v.position);
        hi = Vector2::Max(hi, v.position);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

class ImageTest : public ::testing::Test {
protected:
    // Declaration order matters: the canvas is made after the engine, and rt and image are built
    // from the members above them.
    Engine engine;
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->transform(), "Bar", {0, 0}, {0, 0}, {100, 50}, {200, 100});
    Image* image = rt->gameObject()->AddComponent<Image>();
    UiMesh Build() {
        UiMesh m;
        CanvasBatcher::Build(*canvas, m);
        return m;
    }
};

TEST_F(ImageTest, FillCoversItsShareOfTheRect) {
    image->type = Image::Type::Filled;
    struct { Image::FillMethod method; int origin; float amount; Rect bounds; } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, Rect(0, 0, 50, 100)},
        {Image::FillMethod::Horizontal, 1, 0.25f, Rect(150, 0, 50, 100)},
        {Image::FillMethod::Vertical, 0, 0.5f, Rect(0, 0, 200, 50)},
        {Image::FillMethod::Vertical, 1, 0.5f, Rect(0, 50, 200, 50)},
    };
    for (auto& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        UiMesh m = Build();
        ExpectRect(Bounds(m), c.bounds.x, c.bounds.y, c.bounds.width, c.bounds.height);
    }
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = 0;  // from the bottom
    struct { float amount; bool clockwise; Rect bounds; float area; } radial[] = {
        {0.25f, true, Rect(0, 0, 100, 50), 5000},      // bottom-left quarter
        {0.25f, false, Rect(100, 0, 100, 50), 5000},   // bottom-right quarter
        {0.5f, true, Rect(0, 0, 100, 100), 10000},     // left half
        {0.75f, true, Rect(0, 0, 200, 100), 15000},
        {1.0f, true, Rect(0, 0, 200, 100), 20000},
    };
    // Bounds alone cannot tell 0.75 from 1, since both reach the full 200 x 100. The area does:
    // 0.75 x 20000 = 15000.
    for (auto& c : radial) {
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        UiMesh m = Build();
        ExpectRect(Bounds(m), c.bounds.x, c.bounds.y, c.bounds.width, c.bounds.height, 0.01f);
        EXPECT_NEAR(Area(m), c.area, 0.5f) << c.amount;
    }
    image->SetFillAmount(0);
    EXPECT_TRUE(Build().empty());
}

TEST_F(ImageTest, FillAmountClampsAndIgnoresNotANumber) {
    image->SetFillAmount(1.7f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-2);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    // A valid value goes in first, so the check shows that NaN keeps the previous amount and does
    // not turn into 0 or 1.
    image->SetFillAmount(0.4f);
    image->SetFillAmount(std::nanf(""));
    EXPECT_EQ(image->fillAmount(), 0.4f);
}

TEST_F(ImageTest, AlphaOfColourTintAndGroupsMultiply) {
    image->SetColor(Color(1, 0, 0, 0.5f));
    image->SetTint(Color(1, 1, 1, 0.5f));
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    UiMesh m = Build();
    ASSERT_FALSE(m.vertices.empty());
    // Three halves multiply to 0.125, and 0.125 x 255 = 31.875, which rounds to 32. The white tint
    // leaves the red channel at 255.
    EXPECT_EQ(m.vertices[0].color, Color32(255, 0, 0, 32));
    group->alpha = 0;
    EXPECT_TRUE(Build().empty());
}

TEST_F(ImageTest, ChildrenDrawAfterParentsInSiblingOrder) {
    RectTransform* a = MakeRect(rt, "A", {0, 0}, {0, 0}, {0, 0}, {10, 10});
    a->gameObject()->AddComponent<Image>();
    RectTransform* b = MakeRect(canvas->transform(), "B", {0, 0}, {0, 0}, {0, 0}, {10, 10});
    b->gameObject()->AddComponent<Image>();
    RectTransform* c = MakeRect(rt, "C", {0, 0}, {0, 0}, {0, 0}, {10, 10});
    c->gameObject()->AddComponent<Image>();
    // C was created after A but now precedes it under Bar. The whole Bar subtree still comes
    // before B, so the walk is depth first.
    c->SetAsFirstSibling();
    std::vector<std::string> order;
    for (Graphic* g : CanvasBatcher::GraphicsInDrawOrder(*canvas)) order.push_back(g->gameObject()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Bar", "C", "A", "B"}));
}

}  // namespace
