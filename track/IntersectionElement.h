#pragma once
#include "track/TransitionElement.h"

namespace velmora {

/// A crossing with four sides, each flat or hill.
class IntersectionElement : public TransitionElement {
    ENGINE_COMPONENT(IntersectionElement)
    ENGINE_CONTENT_FIELDS(IntersectionElement);

public:
    SideType firstSide = SideType::Undefinded;
    SideType secondSide = SideType::Undefinded;
    SideType thirdSide = SideType::Undefinded;
    SideType fourthSide = SideType::Undefinded;

    void applyState() override;
};

}  // namespace velmora
