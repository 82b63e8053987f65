/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * World points pass through the view and projection matrices to viewport coordinates, then through
 * pixelRect to pixels. The way back undoes pixelRect first, then rebuilds the position from the
 * field of view or orthographic size instead of inverting the projection. Both directions use the
 * same aspect(), so they agree on the width of the view.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// Built on first use, so it is ready whichever static object asks first. It holds plain pointers
// in the order the cameras were enabled and owns none of them.
std::vector<Camera*>& registry() {
    static std::vector<Camera*> r;
    return r;
}
}  // namespace

Camera::Camera() = default;

// Leaves out registered_, so a copy starts unregistered. Copying a true value would make the
// copy's OnEnable return early, and it would never join the list.
Camera::Camera(const Camera& o)
    : Component(o), fieldOfView_(o.fieldOfView_), near_(o.near_), far_(o.far_), orthographic_(o.orthographic_),
      orthographicSize_(o.orthographicSize_), rect_(o.rect_), aspect_(o.aspect_), depth_(o.depth_),
      clearFlags_(o.clearFlags_), background_(o.background_), cullingMask_(o.cullingMask_), target_(o.target_) {}

Camera::~Camera() {
    // Takes a camera destroyed while enabled out of the list, which would otherwise keep a
    // dangling pointer.
    if (registered_) OnDisable();
}

void Camera::OnEnable() {
    if (registered_) return;
    registered_ = true;
    registry().push_back(this);
}

void Camera::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    std::erase(registry(), this);
}

const std::vector<Camera*>& Camera::allCameras() { return registry(); }

Camera* Camera::main() {
    for (Camera* c : registry())
        if (c->CompareTag("MainCamera")) return c;
    return registry().empty() ? nullptr : registry().front();
}

int Camera::targetWidth() const { return target_ ? target_->width() : Screen::width(); }
int Camera::targetHeight() const { return target_ ? target_->height() : Screen::height(); }

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    // Clamps the edges, not the size, so a rect partly off the target shrinks: x -0.25 with width
    // 0.5 becomes 0 to 0.25, or 200 pixels of an 800 pixel target.
    float x0 = std::clamp(rect_.x, 0.0f, 1.0f), y0 = std::clamp(rect_.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    Rect r = pixelRect();
    // An empty pixel rect gives 1, which avoids dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

// Matrix4x4's projections take the game's left-handed camera space (z forward) straight to OpenGL clip space,
// whose depth also grows away from the viewer, so no axis flip is needed on either side.
Matrix4x4 Camera::projectionMatrix() const {
    // Keeps the near plane above zero and the far plane beyond it, so the depth range does not
    // collapse: near 0 and far 0 become 0.0001 and 0.0011.
    float n = std::max(near_, 1e-4f), f = std::max(far_, n + 1e-3f);
    if (orthographic_) {
        float h = orthographicSize_, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, n, f);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    Vector3 c = worldToCameraMatrix().MultiplyPoint3x4(p);
    Vector4 clip = projectionMatrix() * Vector4(c, 1);
    // A point level with the camera has no perspective image, so a tiny w stands in for zero and
    // the division stays finite.
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, c.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // Half the view height at distance z. At 60 degrees and z = 10 it is 10 * tan(30), about 5.77,
    // so viewport y = 1 lies 5.77 above the axis and y = 0.5 on it. An orthographic view has the
    // same height at every distance.
    float halfH = orthographic_ ? orthographicSize_ : v.z * std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    float halfW = halfH * aspect();
    Vector3 local((v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, v.z);
    return cameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    Vector3 origin = ViewportToWorldPoint({v.x, v.y, near_});
    // Orthographic rays are parallel, while perspective rays spread from the camera's position
    // through the near plane point.
    if (orthographic_) return Ray(origin, transform()->forward());
    return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

void Camera::Render() { RenderModule::RenderCameraNow(*this); }

}  // namespace engine
