/*
 * Supplies what concrete layout groups share: the list of children to place, the offset at which
 * their content starts, and the placing of one child along one axis. Each group also reports its
 * creation and destruction to the rebuilder.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The rebuilder learns of every group so that it can skip objects without one cheaply.
LayoutGroup::LayoutGroup() { LayoutRebuilder::noteCreated(this); }
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other),
      padding(other.padding),
      childAlignment(other.childAlignment),
      total_{other.total_[0], other.total_[1]} {
    // A copy is a new component with its own address, so it has to be listed as well.
    LayoutRebuilder::noteCreated(this);
}
// Takes the pointer off the rebuilder's list before it dangles.
LayoutGroup::~LayoutGroup() { LayoutRebuilder::noteDestroyed(this); }

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(transform()); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        RectTransform* rt = RectTransform::Of(t);
        if (rt == nullptr || rt->isPendingDestroy() || !rt->gameObject()->activeInHierarchy()) continue;
        // Only an enabled element can take its object out of the layout.
        auto* le = rt->GetComponent<LayoutElement>();
        if (le != nullptr && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::startOffset(int axis, float required) const {
    RectTransform* rt = rectTransform();
    float available = rt != nullptr ? rt->rect().size()[axis] : 0.0f;
    // In a 300 wide rectangle with padding 10 on both sides, content of 200 leaves 80. Centred at
    // 0.5, it starts at 10 + 40 = 50.
    float surplus = available - (required + (axis == 0 ? padding.horizontal() : padding.vertical()));
    float alignment = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    return (axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void LayoutGroup::setChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vector2 aMin = child->anchorMin(), aMax = child->anchorMax(), p = child->anchoredPosition();
    Vector2 sd = child->sizeDelta();
    aMin[axis] = aMax[axis] = axis == 0 ? 0.0f : 1.0f;
    if (size < 0) {
        size = sd[axis];
    } else {
        sd[axis] = size;
    }
    // The position is that of the pivot, and the vertical one counts down from the top edge: pos
    // 10, size 40 and pivot 0.5 give -30.
    p[axis] = axis == 0 ? pos + size * child->pivot()[axis] : -pos - size * (1 - child->pivot()[axis]);
    // One call sets all values, so the child's subtree is laid out once.
    child->Set(aMin, aMax, p, sd, child->pivot());
}

}  // namespace engine
