#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Lays children out in a row or a column: sizes between their minimum and preferred sizes as space allows,
/// space beyond the preferred total shared by flexible size; across the line each child fills the space up to
/// its preferred size (all of it when flexible).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayout(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void childSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    bool vertical_;
};

}  // namespace engine
