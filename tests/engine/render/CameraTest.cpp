/*
 * Pins the camera's conversions between world, viewport and screen space, the way the viewport
 * rect and target size shape its pixels and aspect, and the choice of the main camera. Each test
 * creates its own Engine before any camera, and an 800 × 400 RenderTexture fixes the size wherever
 * pixel values are compared.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraTest, ScreenViewportAndWorldPointsConvertBothWays) {
    Engine engine;
    for (bool ortho : {false, true}) {
        Camera* cam = makeCamera();
        cam->SetOrthographic(ortho);
        cam->SetTargetTexture(std::make_shared<RenderTexture>(800, 400));
        cam->transform()->SetPosition({3, 4, -5});
        cam->transform()->SetRotation(Quaternion::Euler(35, 45, 0));
        // A point on the view axis lands in the middle under both projections: viewport (0.5,
        // 0.5), which is pixel (400, 200) here. z carries the distance along the view direction,
        // 20, and ScreenToWorldPoint needs it to find the way back.
        Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 20;
        expectNear(cam->WorldToViewportPoint(ahead), {0.5f, 0.5f, 20});
        expectNear(cam->WorldToScreenPoint(ahead), {400, 200, 20});
        Vector3 p = ahead + cam->transform()->right() * 2 + cam->transform()->up() * 1;
        Vector3 s = cam->WorldToScreenPoint(p);
        EXPECT_GT(s.x, 400);
        EXPECT_GT(s.y, 200) << "screen y grows upwards";
        expectNear(cam->ScreenToWorldPoint(s), p);

        Ray ray = cam->ScreenPointToRay(s);
        Vector3 toP = (p - ray.origin).normalized();
        expectNear(ray.direction, toP);
        EXPECT_NEAR(Vector3::Dot(ray.origin - cam->transform()->position(), cam->transform()->forward()),
                    cam->nearClipPlane(), 1e-3f)
            << "rays start on the near plane";
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST(CameraTest, ViewportRectAndAspectFollowTheTarget) {
    Engine engine;
    Camera* cam = makeCamera();
    cam->SetTargetTexture(std::make_shared<RenderTexture>(800, 400));
    cam->SetRect(Rect(0.5f, 0, 0.5f, 1));
    // The right half of the target: x = 0.5 × 800 = 400, 400 wide and 400 high, hence aspect 1.
    // The viewport's centre is then at 400 + 0.5 × 400 = 600.
    EXPECT_EQ(cam->pixelRect(), Rect(400, 0, 400, 400));
    EXPECT_FLOAT_EQ(cam->aspect(), 1);
    expectNear(cam->ViewportToScreenPoint({0.5f, 0.5f, 1}), {600, 200, 1});
}

TEST(CameraTest, MainIsTheEnabledMainCameraOrTheFirst) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = makeCamera("First");
    Camera* tagged = makeCamera("Tagged");
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // A disabled camera drops out of both the tag lookup and the count.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

}  // namespace
