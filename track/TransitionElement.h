#pragma once
#include "track/RoadElement.h"

namespace velmora {

/// A piece that joins heights: switches its flora, road shadow and road collider for the level it sits on.
class TransitionElement : public RoadElement {
    ENGINE_COMPONENT(TransitionElement)
    ENGINE_CONTENT_FIELDS(TransitionElement);

public:
    enum class LevelType : int { Undefinded = 0, Ground = 1, Bridge = 2 };
    enum class SideType : int { Undefinded = 0, Flat = 1, Hill = 2 };

    LevelType level = LevelType::Undefinded;

    void Start() override;
    virtual void applyState();

protected:
    /// Shows exactly the side piece that matches `side`; an undefined side is left as authored.
    void applySidePair(const std::string& flatName, const std::string& hillName, SideType side) const;
};

}  // namespace velmora
