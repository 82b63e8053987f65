/*
 * Checks the box, rectangle and plane types used for spatial queries, with small shapes whose
 * answers can be worked out by hand. Edge cases carry most of the weight: points exactly on a
 * border, shapes that only touch, and rays that start inside, point away or run parallel. The
 * types differ on borders: boxes that touch do intersect, while rectangles that touch do not
 * overlap.
 */
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(Bounds, ClosestPointAndDistance) {
    Bounds b(Vector3(1, 0, 0), Vector3(2, 4, 6));  // x 0..2, y -2..2, z -3..3
    struct Case { Vector3 p, closest; };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}},     {{2, 2, 3}, {2, 2, 3}},      {{5, 0, 0}, {2, 0, 0}},
        {{-1, 9, -9}, {0, 2, -3}},  {{1, -2.5f, 0}, {1, -2, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(b.ClosestPoint(c.p), c.closest);
        EXPECT_NEAR(b.SqrDistance(c.p), (c.p - c.closest).sqrMagnitude(), 1e-5f);
    }
    EXPECT_TRUE(b.Contains(Vector3(2, 2, 3)));
    EXPECT_FALSE(b.Contains(Vector3(2.01f, 0, 0)));
}

TEST(Bounds, EncapsulateExpandIntersect) {
    Bounds b(Vector3::zero, Vector3::zero);
    b.Encapsulate(Vector3(2, -1, 0));
    b.Encapsulate(Bounds(Vector3(0, 0, 4), Vector3(2, 2, 2)));
    // The box began as a single point at the origin, which still counts, so min z is 0 although
    // the second box spans z 3..5.
    EXPECT_EQ(b.min(), Vector3(-1, -1, 0));
    EXPECT_EQ(b.max(), Vector3(2, 1, 5));
    b.Expand(2.0f);
    // Expand adds its amount to the full size, not to each side: (3, 2, 5) becomes (5, 4, 7).
    EXPECT_EQ(b.size(), Vector3(5, 4, 7));
    EXPECT_TRUE(Bounds(Vector3::zero, Vector3::one).Intersects(Bounds(Vector3(1, 0, 0), Vector3::one)));
    EXPECT_FALSE(Bounds(Vector3::zero, Vector3::one).Intersects(Bounds(Vector3(1.1f, 0, 0), Vector3::one)));
}

TEST(Bounds, IntersectRay) {
    Bounds b(Vector3(0, 0, 10), Vector3(2, 2, 2));
    struct Case { Ray ray; bool hit; float dist; };
    // The last ray meets the near face z = 9 at (0, 0.9, 9). Distance is measured along the
    // normalised direction, giving 9 * sqrt(1.01).
    const Case cases[] = {
        {Ray(Vector3::zero, Vector3::forward), true, 9.0f},
        {Ray(Vector3::zero, Vector3::back), false, 0.0f},
        {Ray(Vector3(0, 0, 10), Vector3::up), true, 0.0f},  // starts inside
        {Ray(Vector3(0, 5, 0), Vector3::forward), false, 0.0f},
        {Ray(Vector3(5, 0, 10), Vector3::left), true, 4.0f},
        {Ray(Vector3(0, 0, 0), Vector3(0, 1, 10)), true, 9.0f * std::sqrt(1.01f)},
    };
    for (const auto& c : cases) {
        float d = -1.0f;
        EXPECT_EQ(b.IntersectRay(c.ray, d), c.hit);
        if (c.hit) {
            EXPECT_NEAR(d, c.dist, 1e-4f);
        }
    }
}

TEST(Rect, EdgesContainsOverlaps) {
    Rect r(1, 2, 4, 3);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.center(), Vector2(3, 3.5f));
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));
    // The minimum edges belong to the rectangle and the maximum edges do not, so x = 5 is outside.
    EXPECT_FALSE(r.Contains(Vector2(5, 3)));
    EXPECT_TRUE(r.Overlaps(Rect(4, 4, 2, 2)));
    EXPECT_FALSE(r.Overlaps(Rect(5, 2, 1, 1)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 5), r);
    // Moving the left edge keeps the right one at 5, so the width grows from 4 to 5.
    r.SetXMin(0);
    EXPECT_EQ(r, Rect(0, 2, 5, 3));
}

TEST(Plane, DistanceSideAndRaycast) {
    // Takes a normal and a point. The normal is normalised; with its length of 2 left in, the
    // distance below would be 4.
    Plane p(Vector3(0, 2, 0), Vector3(0, 3, 0));
    EXPECT_EQ(p.GetDistanceToPoint(Vector3(7, 5, 1)), 2.0f);
    EXPECT_TRUE(p.GetSide(Vector3(0, 4, 0)));
    EXPECT_FALSE(p.GetSide(Vector3(0, 2, 0)));
    EXPECT_EQ(p.ClosestPointOnPlane(Vector3(1, -1, 2)), Vector3(1, 3, 2));
    float enter;
    EXPECT_TRUE(p.Raycast(Ray(Vector3::zero, Vector3::up), enter));
    EXPECT_NEAR(enter, 3.0f, 1e-5f);
    EXPECT_FALSE(p.Raycast(Ray(Vector3::zero, Vector3::down), enter));
    EXPECT_FALSE(p.Raycast(Ray(Vector3::zero, Vector3::right), enter));
    // A parallel ray reports 0 as its distance.
    EXPECT_EQ(enter, 0.0f);
    // The order of the corners decides which way the normal faces; swapping the last two would
    // flip it.
    Plane tri(Vector3::zero, Vector3::forward, Vector3::right);
    EXPECT_EQ(tri.normal, Vector3::up);
}

}  // namespace
}  // namespace engine
