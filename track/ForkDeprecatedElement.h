#pragma once
#include "track/TransitionElement.h"

namespace velmora {

/// The older fork: plain side pieces only; the sharp ones stay as authored.
class ForkDeprecatedElement : public TransitionElement {
    ENGINE_COMPONENT(ForkDeprecatedElement)
    ENGINE_CONTENT_FIELDS(ForkDeprecatedElement);

public:
    SideType firstSide = SideType::Undefinded;
    SideType secondSide = SideType::Undefinded;
    SideType side = SideType::Undefinded;

    void applyState() override;
};

}  // namespace velmora
