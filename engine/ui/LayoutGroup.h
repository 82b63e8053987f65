#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class RectTransform;

/// Base of components that place their children. Sizes are computed one axis at a time, children first
/// (CalculateLayout), then applied parents first (SetLayout); LayoutRebuilder runs the passes.
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
        float horizontal() const { return left + right; }
        float vertical() const { return top + bottom; }
    };
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    LayoutGroup();
    LayoutGroup(const LayoutGroup& other);
    ~LayoutGroup() override;

    /// axis 0 horizontal, 1 vertical.
    virtual void CalculateLayout(int axis) = 0;
    virtual void SetLayout(int axis) = 0;

    float minSize(int axis) const { return total_[axis].min; }
    float preferredSize(int axis) const { return total_[axis].preferred; }
    float flexibleSize(int axis) const { return total_[axis].flexible; }

protected:
    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    RectTransform* rectTransform() const;
    /// Active children that take part in the layout, in sibling order.
    std::vector<RectTransform*> rectChildren() const;
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// Anchors the child to the upper left and places it along one axis; a negative size keeps its own.
    static void setChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);

    Totals total_[2];
};

}  // namespace engine
