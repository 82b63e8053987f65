#include "engine/ui/CanvasBatcher.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiMesh.h"

namespace engine {

namespace {

void collect(const Transform* t, std::vector<Graphic*>& out) {
    const GameObject* go = t->gameObject();
    if (go == nullptr || !go->activeInHierarchy() || go->isPendingDestroy()) return;
    for (auto* g : go->GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* c : t->children())
        if (!Canvas::IsOwnRoot(c)) collect(c, out);  // drawn with its own camera
}

}  // namespace

std::vector<Graphic*> CanvasBatcher::GraphicsInDrawOrder(const Canvas& canvas) {
    std::vector<Graphic*> out;
    collect(canvas.transform(), out);
    return out;
}

void CanvasBatcher::Build(const Canvas& canvas, UiMesh& mesh) {
    UiMesh local;
    for (Graphic* g : GraphicsInDrawOrder(canvas)) {
        RectTransform* rt = g->rectTransform();
        if (rt == nullptr) continue;
        CanvasGroup::Effect group = CanvasGroup::EffectOn(rt);
        Color modulate = g->tint();
        modulate.a *= group.alpha;
        if (modulate.a <= 0 || g->color().a <= 0) continue;
        const Matrix4x4& m = rt->localToWorldMatrix();
        Vector3 unitX = m.MultiplyVector(Vector3(1, 0, 0));
        float ppu = std::sqrt(unitX.x * unitX.x + unitX.y * unitX.y);
        if (!(ppu > 0)) continue;
        local.Clear();
        g->PopulateMesh(local, modulate, ppu);
        if (local.empty()) continue;
        Rect clip;
        bool clipped = RectMask2D::ClipFor(rt->parent(), clip);
        if (clipped && (clip.width <= 0 || clip.height <= 0)) continue;
        mesh.BeginCommand(g->mainTexture(), g->saturation(), clipped, clip);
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
