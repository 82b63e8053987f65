#pragma once
#include "menus/Content.h"

namespace velmora {

/// The multiplayer mode page: local or online, neither playable yet.
class ModeContent : public Content {
    ENGINE_COMPONENT(ModeContent)
public:
    ModeContent();
    ModeContent(const ModeContent&) = default;

    void localButtonClick();
    void onlineButtonClick();
};

}  // namespace velmora
