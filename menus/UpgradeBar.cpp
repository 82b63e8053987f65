/*
 * Builds a bar from clones of a template segment; callers clear the old points, then add segments
 * in order.
 */
#include "menus/UpgradeBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "menus/UpgaragePointVis.h"

namespace velmora {

void UpgradeBar::clear(std::vector<UpgaragePointVis*>& points) {
    // Destroys the whole game object, not just the component, so no blank segment stays in the
    // bar.
    for (UpgaragePointVis* p : points)
        if (p != nullptr) engine::Object::Destroy(p->gameObject());
    points.clear();
}

void UpgradeBar::add(std::vector<UpgaragePointVis*>& points, engine::Transform* bar, UpgaragePointVis* point,
                     float share, const engine::Color& color) {
    if (bar == nullptr || point == nullptr) return;
    engine::GameObject* go = engine::Object::Instantiate(point->gameObject(), bar);
    // The clone is switched on explicitly, so the template itself may stay inactive.
    go->SetActive(true);
    auto* segment = go->GetComponent<UpgaragePointVis>();
    if (segment == nullptr) return;
    segment->set(share, color);
    points.push_back(segment);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(bar)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

}  // namespace velmora
