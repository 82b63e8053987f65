#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace velmora {

/// The charge panel's refill button: its price in beads, green when the beads held cover it, red otherwise.
class ChargeButton : public engine::Component {
    ENGINE_COMPONENT(ChargeButton)
public:
    std::shared_ptr<engine::Sprite> greenButtonSprite;
    std::shared_ptr<engine::Sprite> redButtonSprite;
    /// The image's colour with each sprite, for scenes drawn without sprite art.
    engine::Color greenButtonColor = engine::Color::white;
    engine::Color redButtonColor = engine::Color::white;

    int price() const { return _price; }
    /// Writes the price into the child "Price" and recolours the button by the beads held.
    void setPrice(int value);
    bool isAffordable() const;

private:
    int _price = 0;
};

}  // namespace velmora
