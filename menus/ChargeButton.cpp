/*
 * Holds the refill price and paints the button by whether the stored beads cover it. The sprite
 * and colour are chosen inside setPrice, so a change in beads shows at the next setPrice call.
 */
#include "menus/ChargeButton.h"

#include <cstdint>

#include "data/SettingManager.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/utils/NumberFormatter.h"

namespace velmora {

// Equality is enough: with a price of 15, 15 beads pass and 14 don't.
bool ChargeButton::isAffordable() const { return SettingManager::data().beads() >= _price; }

void ChargeButton::setPrice(int value) {
    // Stored before the image is recoloured, because isAffordable compares the beads with this
    // field.
    _price = value;
    if (auto* text = engine::ChildLookup::Get<engine::Text>(*this, "Price"))
        text->SetText(cobrill::NumberFormatter::format(static_cast<std::int64_t>(value)));
    if (auto* image = GetComponent<engine::Image>()) {
        const bool green = isAffordable();
        image->SetSprite(green ? greenButtonSprite : redButtonSprite);
        image->SetColor(green ? greenButtonColor : redButtonColor);
    }
}

ENGINE_REGISTER_COMPONENT(ChargeButton) {
    type.child("Price", "Text")
        .field("greenButtonSprite", &ChargeButton::greenButtonSprite)
        .field("redButtonSprite", &ChargeButton::redButtonSprite)
        .field("greenButtonColor", &ChargeButton::greenButtonColor)
        .field("redButtonColor", &ChargeButton::redButtonColor);
}

}  // namespace velmora
