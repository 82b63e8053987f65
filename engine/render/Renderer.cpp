/*
 * Keeps a process-wide list of enabled renderers, hands out shared or per-renderer materials, and
 * turns a subclass's local box and mesh into world bounds and queued draws. OnEnable and OnDisable
 * join and leave the list, and a renderer stores its own index there so that leaving needs no
 * search. The materials and the flags marking own copies are parallel lists, brought to the same
 * length before a flag is read. World boxes go through a one-entry cache, checked against the
 * transform's version and the subclass's geometry key.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderModule.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"

namespace engine {

namespace {
// Built on first use, so a renderer enabled during static initialisation finds it ready.
std::vector<Renderer*>& registry() {
    static std::vector<Renderer*> r;
    return r;
}
unsigned long long g_registryChanges = 0;
}  // namespace

Renderer::Renderer() = default;

// A clone shares its original's materials until it asks for its own copies.
Renderer::Renderer(const Renderer& other)
    : Component(other), materials_(other.materials_), ownCopy_(other.materials_.size(), false),
      castShadows_(other.castShadows_), receiveShadows_(other.receiveShadows_) {}

Renderer::~Renderer() {
    // Inside the destructor this resolves to Renderer's own OnDisable, not a subclass's. Without
    // it the list would keep a pointer to a dead object.
    if (registry_ >= 0) OnDisable();
}

void Renderer::OnEnable() {
    if (registry_ >= 0) return;
    registry_ = static_cast<int>(registry().size());
    registry().push_back(this);
    ++g_registryChanges;
    enabledPass = RenderModule::pass();
}

void Renderer::OnDisable() {
    if (registry_ < 0) return;
    auto& r = registry();
    // The last entry fills the freed slot and learns its new index: with A, B, C listed and A
    // leaving, C takes index 0. List order is not kept, and a forward loop that disables its
    // current entry would skip the one moved in. When this renderer is itself last, both lines
    // write to itself, so its index may become -1 only after them.
    r[registry_] = r.back();
    r[registry_]->registry_ = registry_;
    r.pop_back();
    registry_ = -1;
    ++g_registryChanges;
    // A renderer that is switched off is seen by nobody; its object is told at the next render.
}

const std::vector<Renderer*>& Renderer::all() { return registry(); }

unsigned long long Renderer::allChanges() { return g_registryChanges; }

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    syncCopyFlags();
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        ownCopy_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        ownCopy_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    // Every entry counts as shared again, so the next material() call copies even a material that
    // was this renderer's own copy before.
    ownCopy_.assign(materials_.size(), false);
}

// Content may have filled the list directly; the copy flags follow its length.
std::shared_ptr<Material> Renderer::material() {
    syncCopyFlags();
    if (materials_.empty()) {
        materials_.push_back(std::make_shared<Material>());
        ownCopy_.push_back(true);
        return materials_[0];
    }
    // A null first entry is returned as null, not replaced. Once the flag is set, later calls
    // return the same copy.
    if (!ownCopy_[0] && materials_[0]) {
        auto copy = std::make_shared<Material>(*materials_[0]);
        copy->SetName(materials_[0]->name() + " (Instance)");
        materials_[0] = std::move(copy);
        ownCopy_[0] = true;
    }
    return materials_[0];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    syncCopyFlags();
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (ownCopy_[i] || !materials_[i]) continue;
        auto copy = std::make_shared<Material>(*materials_[i]);
        copy->SetName(materials_[i]->name() + " (Instance)");
        materials_[i] = std::move(copy);
        ownCopy_[i] = true;
    }
    return materials_;
}

Bounds Renderer::bounds() const {
    Bounds b;
    if (!GetWorldBounds(b)) return Bounds(transform()->position(), Vector3::zero);
    return b;
}

bool Renderer::GetLocalBoundsKey(std::uint64_t&, unsigned&) const { return false; }

bool Renderer::isVisible() const {
    if (!asked_) {
        // Set before the call, so the renderer already counts as observed while CullLate runs.
        asked_ = true;
        // Not culled until now when nothing is drawn: answer for the last pass at once.
        RenderModule::CullLate(*const_cast<Renderer*>(this));
    }
    return visible_;
}

bool Renderer::visibilityObserved() const {
    constexpr unsigned kHeard = detail::kBecameVisible | detail::kBecameInvisible;
    return asked_ || visible_ || (gameObject() != nullptr && (gameObject()->componentCallbacks() & kHeard) != 0);
}

bool Renderer::GetWorldBounds(Bounds& b) const {
    std::uint64_t id = 0;
    unsigned version = 0;
    const bool keyed = GetLocalBoundsKey(id, version);
    const Transform* t = transform();
    WorldBoundsCache& cache = boundsCache_;
    // A cached "nothing drawn" is a hit as well; b is then left untouched, as on the uncached
    // path.
    if (keyed && cache.valid && cache.transform == t && cache.transformVersion == t->changeVersion() &&
        cache.localId == id && cache.localVersion == version) {
        if (cache.drawn) b = cache.world;
        return cache.drawn;
    }
    Bounds local;
    const bool drawn = GetLocalBounds(local);
    if (drawn) {
        const Matrix4x4& m = t->localToWorldMatrix();
        Vector3 c = m.MultiplyPoint3x4(local.center);
        const Vector3& e = local.extents;
        // Absolute matrix entries give the axis-aligned box around the transformed one. Turned 90°
        // about z, extents (2, 1, 0) become (1, 2, 0); without fabs the -1 in the first row would
        // make x negative.
        Vector3 ext(std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                    std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                    std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z);
        b.center = c;
        b.extents = ext;
    }
    if (keyed) {
        // The version is read after the world matrix: reading it clears the transform's dirty mark, so any
        // later move counts.
        cache.transform = t;
        cache.transformVersion = t->changeVersion();
        cache.localId = id;
        cache.localVersion = version;
        cache.valid = true;
        cache.drawn = drawn;
        if (drawn) cache.world = b;
    }
    return drawn;
}

void Renderer::AddDraws(RenderQueue& queue, const Mesh* mesh, const Matrix4x4& model, const RenderView* view,
                        const Vector3* sortPoint) const {
    if (mesh == nullptr || !mesh->isDrawable()) return;
    DrawItem item;
    item.mesh = mesh;
    item.model = model;
    item.receiveShadows = receiveShadows_;
    if (view) item.depth = view->view.MultiplyPoint3x4(sortPoint ? *sortPoint : model.GetPosition()).z;
    for (auto& m : materials_) {
        if (!m) continue;
        // A plain pointer that keeps nothing alive: the material must outlive the queued draw.
        item.material = m.get();
        queue.Add(item);
    }
}

}  // namespace engine
