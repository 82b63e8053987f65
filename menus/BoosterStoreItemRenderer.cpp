/*
 * Fills one store row and picks its button from the sign of the price. Children that are not found
 * are skipped, so a row with fewer parts still shows the rest.
 */
#include "menus/BoosterStoreItemRenderer.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/utils/NumberFormatter.h"

namespace velmora {

namespace {
void setText(engine::Transform* root, const char* path, const std::string& value) {
    engine::Transform* t = root->Find(path);
    if (auto* text = t != nullptr ? t->GetComponent<engine::Text>() : nullptr) text->SetText(value);
}
void show(engine::Transform* root, const char* path, bool value) {
    if (engine::Transform* t = root->Find(path)) t->gameObject()->SetActive(value);
}
}  // namespace

void BoosterStoreItemRenderer::create(std::shared_ptr<engine::Sprite> icon, const std::string& name,
                                      const std::string& description, int price) {
    engine::Transform* root = transform();
    setText(root, "Label", name);
    setText(root, "DescriptionLabel", description);
    if (engine::Transform* t = root->Find("Icon"))
        if (auto* image = t->GetComponent<engine::Image>()) image->SetSprite(std::move(icon));
    // Exactly one of the two buttons is shown. A free row stops here, as its hidden buy button
    // needs no icon or amount.
    show(root, "BuyButton", price != 0);
    show(root, "FreeButton", price == 0);
    if (price == 0) return;
    // The sign only selects the currency: -5 shows the beads icon and "5", 500 shows the coins
    // icon and "500".
    show(root, "BuyButton/BeadsIcon", price < 0);
    show(root, "BuyButton/CoinsIcon", price > 0);
    setText(root, "BuyButton/Text", cobrill::NumberFormatter::format(static_cast<std::int64_t>(std::abs(price))));
}

}  // namespace velmora
