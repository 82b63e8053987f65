#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace velmora {

/// The settings' about page: its authored text formatted with the version (place 0) and build code (place 1).
class AboutContent : public engine::Component {
    ENGINE_COMPONENT(AboutContent)
public:
    void Start() override;

    engine::Ref<engine::Text> _text;
};

}  // namespace velmora
