/*
 * Resizes a rectangle, one axis at a time, to the minimum or preferred size that LayoutRebuilder
 * reports for it, and keeps the rebuilder's record of live fitters in step with construction,
 * copying and destruction.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The rebuilder learns of every fitter so that it can skip objects without one cheaply.
ContentSizeFitter::ContentSizeFitter() { LayoutRebuilder::noteCreated(this); }
// Written by hand so that a clone is registered too; a new field must be added to this list or
// clones lose it.
ContentSizeFitter::ContentSizeFitter(const ContentSizeFitter& other)
    : Component(other), horizontalFit(other.horizontalFit), verticalFit(other.verticalFit) {
    LayoutRebuilder::noteCreated(this);
}
ContentSizeFitter::~ContentSizeFitter() { LayoutRebuilder::noteDestroyed(this); }

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rt = RectTransform::Of(transform());
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (rt == nullptr || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutRebuilder::GetMinSize(rt, axis)
                                          : LayoutRebuilder::GetPreferredSize(rt, axis);
    auto ax = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    // Leaves a rectangle already at the wanted size untouched.
    if (rt->rect().size()[axis] != size) rt->SetSizeWithCurrentAnchors(ax, size);
}

}  // namespace engine
