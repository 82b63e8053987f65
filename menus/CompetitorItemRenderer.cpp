/*
 * Fills one competitor row with avatar, name and position through the references registered at the
 * end. A reference that isn't set is skipped.
 */
#include "menus/CompetitorItemRenderer.h"

#include "engine/content/ComponentRegistration.h"

namespace velmora {

void CompetitorItemRenderer::setAvatar(std::shared_ptr<engine::Texture> texture) {
    // The pointer arrives by value and is moved into the image; without an image it is released on
    // return.
    if (engine::RawImage* image = avatarRawImage.get()) image->texture = std::move(texture);
}

void CompetitorItemRenderer::setUserName(const std::string& name) {
    if (engine::Text* text = userNameText.get()) text->SetText(name);
}

void CompetitorItemRenderer::setIndex(int position) {
    if (engine::Text* text = userPositionText.get()) text->SetText(std::to_string(position));
}

ENGINE_REGISTER_COMPONENT(CompetitorItemRenderer) {
    type.field("avatarRawImage", &CompetitorItemRenderer::avatarRawImage)
        .field("userNameText", &CompetitorItemRenderer::userNameText)
        .field("userPositionText", &CompetitorItemRenderer::userPositionText);
}

}  // namespace velmora
