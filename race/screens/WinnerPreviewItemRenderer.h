#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Sprite.h"

/// One row of the results table drawn into the race picture: a caption and a value.
class WinnerPreviewItemRenderer : public engine::Component {
    ENGINE_COMPONENT(WinnerPreviewItemRenderer)
public:
    engine::Ref<engine::Transform> _captionTransform;
    engine::Ref<engine::Transform> _valueTransform;

    /// `caption` is a locale key; `value` is shown as it is.
    void setItem(const std::string& caption, const std::string& value);
    /// Both are locale keys; the sprite goes beside the caption.
    void setItem(const std::string& caption, const std::string& value, std::shared_ptr<engine::Sprite> sprite);

    void Awake() override;

private:
    void setTexts(const std::string& caption, const std::string& value);
};
