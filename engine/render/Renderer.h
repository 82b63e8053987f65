#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/ContentFields.h"
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Material;
class RenderQueue;
class Transform;
struct RenderView;

/// Base of everything drawn: its materials (shared, or the renderer's own copies made on first use of
/// material()), shadow flags, and whether any camera sees it. Visibility changes are told to every component
/// of the object through OnBecameVisible / OnBecameInvisible, with or without a window.
class Renderer : public Component {
    ENGINE_CONTENT_FIELDS(Renderer);

public:
    Renderer();
    Renderer(const Renderer& other);
    ~Renderer() override;

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    /// This renderer's own copy of its first material, made from the shared one on first use.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
    /// Own copies of every material.
    std::vector<std::shared_ptr<Material>> materials();

    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool v) { castShadows_ = v; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool v) { receiveShadows_ = v; }

    /// Seen by some camera in the last rendered frame.
    bool isVisible() const;
    /// Someone reads this renderer's visibility: it asked isVisible(), or a component on its object hears became
    /// visible or invisible. A run that draws nothing culls only these.
    bool visibilityObserved() const;
    /// World-space box around what is drawn.
    Bounds bounds() const;
    /// The world box; false when there is nothing to draw. Kept from the last call while neither the object's
    /// pose nor what GetLocalBoundsKey names has changed (still scenery costs a compare per pass).
    virtual bool GetWorldBounds(Bounds& out) const;

    void OnEnable() override;
    void OnDisable() override;

    /// Every enabled renderer on an active object.
    static const std::vector<Renderer*>& all();
    /// Increases whenever a renderer joins or leaves all().
    static unsigned long long allChanges();

    // Used by the render module.
    /// The box in the object's own space; false when there is nothing to draw.
    virtual bool GetLocalBounds(Bounds& out) const = 0;
    /// Adds this renderer's draws for a camera (or the shadow pass when `view` is null).
    virtual void Collect(RenderQueue& queue, const RenderView* view) = 0;
    void SetVisibleInternal(bool v) { visible_ = v; }
    bool visibleInternal() const { return visible_; }
    /// The render module's bookkeeping: the pass that last found this renderer in all(), its place there then,
    /// and its place in the module's list of visible renderers (-1: none).
    int listedStamp = 0;
    int listedIndex = 0;
    int visibleSlot = -1;
    /// The pass count when it last joined all(), and the build of the module's list of observed renderers
    /// it is in (drawing nothing, only those are culled).
    int enabledPass = 0;
    unsigned observedIn = 0;
    /// Its place in all(), -1 while it is not there.
    int allIndex() const { return registry_; }

protected:
    /// What the local box depends on besides the pose: an identity never reused and its change counter. False
    /// (the default) when a change cannot be told, so the world box is worked out on every call.
    virtual bool GetLocalBoundsKey(std::uint64_t& id, unsigned& version) const;

    /// One draw per material; blended ones sort by `sortPoint` (default: the model's origin).
    void AddDraws(RenderQueue& queue, const class Mesh* mesh, const Matrix4x4& model, const RenderView* view,
                  const Vector3* sortPoint = nullptr) const;

private:
    void syncCopyFlags() { ownCopy_.resize(materials_.size(), false); }
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownCopy_;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    bool visible_ = false;
    mutable bool asked_ = false;  // isVisible() was called
    int registry_ = -1;

    struct WorldBoundsCache {
        const Transform* transform = nullptr;
        unsigned transformVersion = 0;
        std::uint64_t localId = 0;
        unsigned localVersion = 0;
        bool valid = false;
        bool drawn = false;
        Bounds world;
    };
    mutable WorldBoundsCache boundsCache_;
};

}  // namespace engine
