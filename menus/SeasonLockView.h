#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace velmora {

/// The page of a season still ahead of the player: the trophies still needed and how to earn them.
class SeasonLockView : public engine::Component {
    ENGINE_COMPONENT(SeasonLockView)
public:
    void SetSeason(int season);

    engine::Ref<engine::Image> _background;
    engine::Ref<engine::GameObject> _defaultPanel;
    engine::Ref<engine::GameObject> _unlockPanel;
    engine::Ref<engine::Text> topMessage;
    engine::Ref<engine::Text> cupsText;
    engine::Ref<engine::Text> messageAdvice;
    engine::Ref<engine::Text> messageDefaultLock;
    engine::Ref<engine::Text> messageUnlock;
};

}  // namespace velmora
