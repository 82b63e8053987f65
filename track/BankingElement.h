#pragma once
#include "track/TransitionElement.h"

namespace velmora {

/// A banked piece: only its flora follows the level.
class BankingElement : public RoadElement {
    ENGINE_COMPONENT(BankingElement)
    ENGINE_CONTENT_FIELDS(BankingElement);

public:
    TransitionElement::LevelType level = TransitionElement::LevelType::Undefinded;

    void Start() override;
    virtual void applyState();
};

}  // namespace velmora
