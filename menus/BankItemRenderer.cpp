/*
 * Writes the labels of one pack tile and passes a tap on it to the surrounding bank. The amount is
 * written once, in Start, while the price text arrives from outside through setPriceText. Which
 * bank reacts depends on the BankPanel found among the tile's parents.
 */
#include "menus/BankItemRenderer.h"

#include <cstdint>

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/utils/NumberFormatter.h"
#include "menus/BankPanel.h"

namespace velmora {

namespace {
// A child that is absent or has no Text is skipped silently, so a renamed label simply keeps its
// old text.
void setChildText(const engine::Component& owner, const char* name, const std::string& value) {
    if (auto* text = engine::ChildLookup::Get<engine::Text>(owner, name)) text->SetText(value);
}
}  // namespace

BankItemRenderer::BankItemRenderer() { RegisterMethod<BankItemRenderer>("click", &BankItemRenderer::click); }

void BankItemRenderer::Start() {
    setChildText(*this, "AmountLabel", cobrill::NumberFormatter::format(static_cast<std::int64_t>(amount)));
}

void BankItemRenderer::setPriceText(const std::string& text) { setChildText(*this, "Label", text); }

void BankItemRenderer::click() {
    if (auto* bank = GetComponentInParent<BankPanel>(true)) bank->itemClick(this);
}

ENGINE_REGISTER_COMPONENT(BankItemRenderer) {
    type.field("identifier", &BankItemRenderer::identifier)
        .field("amount", &BankItemRenderer::amount)
        .field("price", &BankItemRenderer::price)
        .child("AmountLabel", "Text")
        .child("Label", "Text");
}

}  // namespace velmora
