#pragma once
#include "track/TransitionElement.h"

namespace velmora {

/// A piece under a bridge, with one flat or hill side.
class UnderBridgeElement : public TransitionElement {
    ENGINE_COMPONENT(UnderBridgeElement)
    ENGINE_CONTENT_FIELDS(UnderBridgeElement);

public:
    SideType side = SideType::Undefinded;

    void applyState() override;
};

}  // namespace velmora
