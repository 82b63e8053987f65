#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace velmora {

/// A page that its owner shows and hides; it raises onCloseEvent to ask to be left.
class Content : public engine::Component {
    ENGINE_COMPONENT(Content)
public:
    engine::Event<> onCloseEvent;
};

}  // namespace velmora
