#pragma once
#include "engine/core/Component.h"

namespace velmora {

/// Shows the share icon of the running platform: "AndroidIcon" or "IOSIcon", neither elsewhere.
class ShareButton : public engine::Component {
    ENGINE_COMPONENT(ShareButton)
public:
    void Start() override;
};

}  // namespace velmora
