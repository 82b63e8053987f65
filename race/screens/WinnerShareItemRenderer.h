#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "services/snapshots/ScreenshotData.h"

/// The race picture on the standings page: fades in over 1 s while springing to its resting height, and gives
/// the share action its picture and texts.
class WinnerShareItemRenderer : public engine::Component {
    ENGINE_COMPONENT(WinnerShareItemRenderer)
public:
    std::shared_ptr<velmora::ScreenshotData> _screenShotData;
    engine::Ref<engine::RawImage> _image;
    engine::Ref<engine::RectTransform> _rectTransform;
    float elasticity = 0.8f;
    float strength = 0.1f;
    /// The card's resting anchored y.
    float desirePosition = -110.0f;
    float py = 0.0f;

    /// The localised "share_label".
    std::string shareCaption() const;
    std::string shareText() const;
    /// The picture shown, or null.
    std::shared_ptr<engine::Texture2D> texture() const;

    void setItem(std::shared_ptr<velmora::ScreenshotData> data);

    void Awake() override;
    void Update() override;
};
