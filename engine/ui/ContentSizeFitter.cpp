#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (rt == nullptr || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutRebuilder::GetMinSize(rt, axis)
                                          : LayoutRebuilder::GetPreferredSize(rt, axis);
    auto ax = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    if (rt->rect().size()[axis] != size) rt->SetSizeWithCurrentAnchors(ax, size);
}

}  // namespace engine
