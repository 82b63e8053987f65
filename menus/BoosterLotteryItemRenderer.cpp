/*
 * Fills the face of a lottery tile with a name, a description and an icon. Nothing here turns the
 * tile over or touches its back.
 */
#include "menus/BoosterLotteryItemRenderer.h"

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace velmora {

void BoosterLotteryItemRenderer::create(std::shared_ptr<engine::Sprite> icon, const std::string& name,
                                        const std::string& description) {
    // Without the face there is nothing to fill, since the paths below all lie under it.
    if (engine::ChildLookup::Find(*this, "SuitState") == nullptr) return;
    // The pairs hold pointers to the caller's strings, which avoids copying them; they are used
    // only within this loop.
    for (auto [path, value] : {std::pair<const char*, const std::string*>{"SuitState/Label", &name},
                               {"SuitState/DescriptionLabel", &description}}) {
        if (auto* text = engine::ChildLookup::Get<engine::Text>(*this, path)) text->SetText(*value);
    }
    if (auto* image = engine::ChildLookup::Get<engine::Image>(*this, "SuitState/Icon")) image->SetSprite(std::move(icon));
}

ENGINE_REGISTER_COMPONENT(BoosterLotteryItemRenderer) {
    type.child("SuitState")
        .child("SuitState/Label", "Text")
        .child("SuitState/DescriptionLabel", "Text")
        .child("SuitState/Icon", "Image");
}

}  // namespace velmora
