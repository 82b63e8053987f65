#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"

namespace velmora {

/// One segment of a stat bar: its flexible width is its share of the bar.
class UpgaragePointVis : public engine::Component {
    ENGINE_COMPONENT(UpgaragePointVis)
public:
    void Awake() override;
    void set(float share, const engine::Color& color);
    float share() const;

    engine::Ref<engine::Image> image;
    engine::Ref<engine::LayoutElement> layoutElement;
};

}  // namespace velmora
