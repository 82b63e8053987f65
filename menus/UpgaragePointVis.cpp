/*
 * Colours one bar segment and sets its share through the layout element's flexible width; Awake
 * finds both components, and where one is absent set skips that half and share answers 0.
 */
#include "menus/UpgaragePointVis.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"

namespace velmora {

void UpgaragePointVis::Awake() {
    image = GetComponent<engine::Image>();
    layoutElement = GetComponent<engine::LayoutElement>();
}

void UpgaragePointVis::set(float value, const engine::Color& color) {
    if (image.get() != nullptr) image->SetColor(color);
    if (layoutElement.get() != nullptr) layoutElement->flexibleWidth = value;
}

float UpgaragePointVis::share() const { return layoutElement.get() != nullptr ? layoutElement->flexibleWidth : 0.0f; }

ENGINE_REGISTER_COMPONENT(UpgaragePointVis) {}

}  // namespace velmora
