/*
 * Fills the face of a lottery tile with the sprite and texts it is given.
 */
#include "menus/BoosterLotteryItemRenderer.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace velmora {

void BoosterLotteryItemRenderer::create(std::shared_ptr<engine::Sprite> icon, const std::string& name,
                                        const std::string& description) {
    // Lookups start at SuitState, so without that child nothing is written; a missing label or
    // icon below it is skipped and the rest is still filled.
    engine::Transform* suit = transform()->Find("SuitState");
    if (suit == nullptr) return;
    for (auto [path, value] : {std::pair<const char*, const std::string*>{"Label", &name}, {"DescriptionLabel", &description}}) {
        engine::Transform* t = suit->Find(path);
        if (auto* text = t != nullptr ? t->GetComponent<engine::Text>() : nullptr) text->SetText(*value);
    }
    if (engine::Transform* t = suit->Find("Icon"))
        if (auto* image = t->GetComponent<engine::Image>()) image->SetSprite(std::move(icon));
}

}  // namespace velmora
