#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace velmora {

/// A hint on an image: full opacity for a while, then fades out over 2 s of unscaled time and hides itself.
class ToolTip : public engine::Component {
    ENGINE_COMPONENT(ToolTip)
public:
    static constexpr float kFadeSpeed = 0.5f;

    void show(float showTime, const std::string& label);
    void Update() override;

    engine::Ref<engine::Text> _text;
    float showTime() const { return _showTime; }

private:
    float _showTime = 0.0f;
    engine::Ref<engine::Image> _image;
};

}  // namespace velmora
