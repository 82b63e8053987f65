/*
 * Fills one store row and picks the button that fits the price. The sign of the price chooses the
 * currency and zero chooses the free button, so a single int carries both facts.
 */
#include "menus/BoosterStoreItemRenderer.h"

#include <cstdlib>

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/utils/NumberFormatter.h"

namespace velmora {

namespace {
void setText(const BoosterStoreItemRenderer& row, const char* path, const std::string& value) {
    if (auto* text = engine::ChildLookup::Get<engine::Text>(row, path)) text->SetText(value);
}
// Switches the whole child object on or off, including everything below it; a path that is not
// found is ignored.
void show(const BoosterStoreItemRenderer& row, const char* path, bool value) {
    if (engine::Transform* t = engine::ChildLookup::Find(row, path)) t->gameObject()->SetActive(value);
}
}  // namespace

void BoosterStoreItemRenderer::create(std::shared_ptr<engine::Sprite> icon, const std::string& name,
                                      const std::string& description, int price) {
    setText(*this, "Label", name);
    setText(*this, "DescriptionLabel", description);
    if (auto* image = engine::ChildLookup::Get<engine::Image>(*this, "Icon")) image->SetSprite(std::move(icon));
    // Both buttons are set on each call, so exactly one is on whatever state the row had before.
    show(*this, "BuyButton", price != 0);
    show(*this, "FreeButton", price == 0);
    // A free row stops here, because the icons and the text below belong to the hidden buy button.
    if (price == 0) return;
    show(*this, "BuyButton/BeadsIcon", price < 0);
    show(*this, "BuyButton/CoinsIcon", price > 0);
    // The sign has already chosen the icon, so only the size is printed: -5 shows the beads icon
    // with 5, and 2500 the coins icon with the formatted 2500.
    setText(*this, "BuyButton/Text", cobrill::NumberFormatter::format(static_cast<std::int64_t>(std::abs(price))));
}

ENGINE_REGISTER_COMPONENT(BoosterStoreItemRenderer) {
    type.child("Label", "Text")
        .child("DescriptionLabel", "Text")
        .child("Icon", "Image")
        .child("BuyButton")
        .child("FreeButton")
        .child("BuyButton/BeadsIcon")
        .child("BuyButton/CoinsIcon")
        .child("BuyButton/Text", "Text");
}

}  // namespace velmora
