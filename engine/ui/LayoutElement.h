#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Overrides the sizes a layout group reads for this object. A negative value leaves that size to the
/// object's content.
class LayoutElement : public Component {
    ENGINE_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
