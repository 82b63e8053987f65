/*
 * Flattens a canvas's transform tree into one ordered list of drawables and turns them into
 * triangles in a shared mesh. Hit testing and drawing share the same walk, so the two orders
 * cannot drift apart. Each item first fills a scratch mesh in its own local space; its vertices
 * are then moved by the item's matrix and appended as one command.
 */
#include "engine/ui/CanvasBatcher.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiMesh.h"

namespace engine {

namespace {

// What the canvas draws, in order: a graphic or a UI particle system.
struct Item {
    Graphic* graphic = nullptr;
    ParticleSystem* particles = nullptr;
};

template <class Out>
void collect(const Transform* t, Out&& out) {
    const GameObject* go = t->gameObject();
    // An inactive object ends the walk for its whole subtree, while a disabled component below is
    // skipped alone.
    if (go == nullptr || !go->activeInHierarchy() || go->isPendingDestroy()) return;
    for (auto& c : go->components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) out(Item{g, nullptr});
        else if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) out(Item{nullptr, p});
    }
    // Only children are tested, so a camera-bound canvas passed in as the starting point is still
    // walked.
    for (Transform* c : t->children())
        if (!Canvas::IsOwnRoot(c)) collect(c, out);  // drawn with its own camera
}

// Length on screen of one local unit along x. Rotation does not change it: scaled by 2 and turned
// 90 degrees, (1,0,0) becomes (0,2,0), which gives 2.
float pixelsPerUnit(const Matrix4x4& m) {
    Vector3 unitX = m.MultiplyVector(Vector3(1, 0, 0));
    return std::sqrt(unitX.x * unitX.x + unitX.y * unitX.y);
}

// The particles as flat squares, in the space of their object (the system simulates there).
void particleQuads(const ParticleSystem& system, UiMesh& local, const Color& modulate) {
    for (const ParticleSystem::Drawn& p : system.DrawnParticles()) {
        Color c = p.color * modulate;
        if (c.a <= 0) continue;
        // The position is the particle's centre: size 10 at (3,4) gives a square starting at
        // (-2,-1).
        float h = p.size * 0.5f;
        local.AddRect(Rect(p.position.x - h, p.position.y - h, p.size, p.size), Rect(0, 0, 1, 1), c);
    }
}

}  // namespace

std::vector<Graphic*> CanvasBatcher::GraphicsInDrawOrder(const Canvas& canvas) {
    std::vector<Graphic*> out;
    collect(canvas.transform(), [&](const Item& item) {
        if (item.graphic != nullptr) out.push_back(item.graphic);
    });
    return out;
}

void CanvasBatcher::Build(const Canvas& canvas, UiMesh& mesh) {
    std::vector<Item> items;
    collect(canvas.transform(), [&](const Item& item) { items.push_back(item); });
    UiMesh local;
    for (const Item& item : items) {
        Component* c = item.graphic != nullptr ? static_cast<Component*>(item.graphic) : item.particles;
        RectTransform* rt = RectTransform::Of(c->transform());
        if (rt == nullptr) continue;
        CanvasGroup::Effect group = CanvasGroup::EffectOn(rt);
        Color modulate = item.graphic != nullptr ? item.graphic->tint() : Color::white;
        modulate.a *= group.alpha;
        if (modulate.a <= 0 || (item.graphic != nullptr && item.graphic->color().a <= 0)) continue;
        const Matrix4x4& m = rt->localToWorldMatrix();
        float ppu = pixelsPerUnit(m);
        // Written as a negation so that NaN is rejected too; `ppu <= 0` would let it through.
        if (!(ppu > 0)) continue;
        local.Clear();
        if (item.graphic != nullptr) item.graphic->PopulateMesh(local, modulate, ppu);
        else particleQuads(*item.particles, local, modulate);
        if (local.empty()) continue;
        Rect clip;
        // The lookup starts at the parent, so a mask on the item's own object is not asked to clip
        // it.
        bool clipped = RectMask2D::ClipFor(rt->parent(), clip);
        if (clipped && (clip.width <= 0 || clip.height <= 0)) continue;
        if (item.graphic != nullptr) mesh.BeginCommand(item.graphic->mainTexture(), item.graphic->saturation(), clipped, clip);
        else mesh.BeginCommand(nullptr, 1.0f, clipped, clip);
        // Local indices count from 0, so they are shifted past the vertices already there: with 8
        // in the mesh, local index 2 becomes 10.
        auto base = static_cast<uint32_t>(mesh.vertices.size());
        for (UiVertex v : local.vertices) {
            Vector3 p = m.MultiplyPoint3x4(Vector3(v.position.x, v.position.y, 0));
            v.position = Vector2(p.x, p.y);
            mesh.vertices.push_back(v);
        }
        for (uint32_t i : local.indices) mesh.indices.push_back(base + i);
        mesh.EndCommand();
    }
}

}  // namespace engine
