#pragma once
#include "track/TransitionElement.h"

namespace velmora {

/// A fork: two branch sides with plain or sharp corner pieces, and the side between the branches.
class ForkElement : public TransitionElement {
    ENGINE_COMPONENT(ForkElement)
    ENGINE_CONTENT_FIELDS(ForkElement);

public:
    SideType firstSide = SideType::Undefinded;
    SideType secondSide = SideType::Undefinded;
    SideType side = SideType::Undefinded;
    bool isFirstCorner = true;
    bool isSecondCorner = true;

    void applyState() override;
};

}  // namespace velmora
