#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderView.h"

namespace engine {

class RenderTexture;

/// A view into the scene, looking along its object's forward axis. Screen points are in pixels from the lower
/// left of the target (the screen, or the target texture); viewport points run 0..1 over the camera's rect;
/// the z of a screen or viewport point is the distance along the forward axis.
class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    float fieldOfView() const { return fieldOfView_; }  ///< vertical, degrees
    void SetFieldOfView(float v) { fieldOfView_ = v; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float v) { near_ = v; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float v) { far_ = v; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool v) { orthographic_ = v; }
    float orthographicSize() const { return orthographicSize_; }  ///< half the view height in world units
    void SetOrthographicSize(float v) { orthographicSize_ = v; }
    /// Normalised viewport rectangle within the target.
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& r) { rect_ = r; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height: the pixel rect's unless set.
    float aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0; }
    /// Cameras render in increasing depth; later ones draw over earlier ones.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    /// Layers drawn (bit per layer).
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int m) { cullingMask_ = m; }
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

    /// World to the camera's own left-handed space (x right, y up, z forward).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    /// Camera space to OpenGL clip space.
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& p) const;
    Vector3 WorldToScreenPoint(const Vector3& p) const;
    Vector3 ViewportToWorldPoint(const Vector3& v) const;
    Vector3 ScreenToWorldPoint(const Vector3& s) const;
    Vector3 ScreenToViewportPoint(const Vector3& s) const;
    Vector3 ViewportToScreenPoint(const Vector3& v) const;
    /// From the near plane through the point.
    Ray ViewportPointToRay(const Vector3& v) const;
    Ray ScreenPointToRay(const Vector3& s) const;

    /// Renders this camera once now, into its target.
    void Render();

    void OnEnable() override;
    void OnDisable() override;

    /// The enabled camera tagged "MainCamera", else the first enabled one, else null.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

private:
    int targetWidth() const;
    int targetHeight() const;

    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    bool orthographic_ = false;
    float orthographicSize_ = 5;
    Rect rect_{0, 0, 1, 1};
    float aspect_ = 0;
    float depth_ = 0;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.19f, 0.30f, 0.47f, 0.0f};
    int cullingMask_ = -1;
    std::shared_ptr<RenderTexture> target_;
    bool registered_ = false;
};

}  // namespace engine
