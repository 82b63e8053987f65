#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace velmora {

class UpgaragePointVis;

/// The segments of one horizontal stat bar, cloned from a template segment.
class UpgradeBar {
public:
    static inline const engine::Color kFree{0.0f, 0.0f, 0.0f, 0.0f};

    void clear(std::vector<UpgaragePointVis*>& points);
    void add(std::vector<UpgaragePointVis*>& points, engine::Transform* bar, UpgaragePointVis* point, float share,
             const engine::Color& color);
};

}  // namespace velmora
