/*
 * Declares a view that keeps no competitor data of its own: each setter writes straight to a
 * linked widget.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace engine {
// A forward declaration is enough, because this header only passes a shared pointer to it.
class Texture;
}

namespace velmora {

/// One leaderboard entry: a podium place or a numbered row.
class CompetitorItemRenderer : public engine::Component {
    ENGINE_COMPONENT(CompetitorItemRenderer)
public:
    void setAvatar(std::shared_ptr<engine::Texture> texture);
    void setUserName(const std::string& name);
    void setIndex(int position);

    engine::Ref<engine::RawImage> avatarRawImage;
    engine::Ref<engine::Text> userNameText;
    engine::Ref<engine::Text> userPositionText;
};

}  // namespace velmora
