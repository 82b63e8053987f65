/*
 * Lays out children in a row or column, handling one axis per call. CalculateLayout combines the
 * children's sizes into totals for the axis, and SetLayout later shares out the actual size. Along
 * the stacking axis SetLayout reads those totals, so CalculateLayout must have run for that axis
 * first; across it, each child is fitted on its own.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::childSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (control) {
        min = LayoutRebuilder::GetMinSize(child, axis);
        preferred = LayoutRebuilder::GetPreferredSize(child, axis);
        flexible = LayoutRebuilder::GetFlexibleSize(child, axis);
    } else {
        // A child whose size is not controlled reports its current size as both minimum and
        // preferred, so its slot never shrinks below it.
        min = preferred = child->rect().size()[axis];
        flexible = 0;
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis) {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // True when the axis runs across the stacking direction: axis 1 for a row, axis 0 for a
    // column.
    bool across = vertical_ != (axis == 1);
    Totals t{pad, pad, 0};
    auto children = rectChildren();
    for (RectTransform* c : children) {
        float mn, pr, fl;
        childSizes(c, axis, mn, pr, fl);
        if (across) {
            t.min = std::max(mn + pad, t.min);
            t.preferred = std::max(pr + pad, t.preferred);
            t.flexible = std::max(fl, t.flexible);
        } else {
            t.min += mn + spacing;
            t.preferred += pr + spacing;
            t.flexible += fl;
        }
    }
    // The loop added one gap too many: three children of 100 with spacing 10 and padding 20 reach
    // 350, and the total is 340.
    if (!across && !children.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    total_[axis] = t;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    float size = rt->rect().size()[axis];
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    bool across = vertical_ != (axis == 1);
    auto children = rectChildren();
    if (across) {
        float inner = size - pad;
        for (RectTransform* c : children) {
            float mn, pr, fl;
            childSizes(c, axis, mn, pr, fl);
            // With 180 available, minimum 50 and preferred 120, a child gets 120, or 180 if it is
            // flexible. It keeps its minimum even when that overflows.
            float required = Mathf::Clamp(inner, mn, fl > 0 ? size : pr);
            float start = startOffset(axis, required);
            if (control) {
                setChildAlongAxis(c, axis, start, required);
            } else {
                // The child keeps its size and is aligned within its slot: 60 in a slot of 100 at
                // fraction 0.5 shifts by 20.
                setChildAlongAxis(c, axis, start + (required - c->rect().size()[axis]) * alignment);
            }
        }
        return;
    }
    const Totals& t = total_[axis];
    float pos = axis == 0 ? padding.left : padding.top;
    float perFlexible = 0;
    float surplus = size - t.preferred;
    if (surplus > 0) {
        // Without flexible children the surplus goes to alignment; otherwise it is split by
        // weight, so 40 spare over a total of 2 gives 20 each.
        if (t.flexible == 0) {
            pos = startOffset(axis, t.preferred - pad);
        } else {
            perFlexible = surplus / t.flexible;
        }
    }
    float minToPreferred = 0;
    // Short of the preferred total, all children shrink by the same fraction: size 250 between 200
    // and 300 gives 0.5, so a child of 40 to 80 gets 60. Below the minimum total the fraction
    // stays 0 and the children overflow. The test avoids dividing by zero.
    if (t.min != t.preferred) minToPreferred = Mathf::Clamp01((size - t.min) / (t.preferred - t.min));
    for (RectTransform* c : children) {
        float mn, pr, fl;
        childSizes(c, axis, mn, pr, fl);
        float childSize = Mathf::Lerp(mn, pr, minToPreferred) + fl * perFlexible;
        if (control) {
            setChildAlongAxis(c, axis, pos, childSize);
        } else {
            setChildAlongAxis(c, axis, pos + (childSize - c->rect().size()[axis]) * alignment);
        }
        // Advances by the slot, not the child's own size, so an uncontrolled child still uses up
        // its share of the surplus.
        pos += childSize + spacing;
    }
}

}  // namespace engine
