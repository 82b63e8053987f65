#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"
#include "services/snapshots/ScreenshotData.h"

namespace engine {
class Texture;
class Texture2D;
}  // namespace engine

namespace velmora {

/// The share preview: fades in over 1 s and springs from a quarter to full size.
class ShareItemRenderer : public engine::Component {
    ENGINE_COMPONENT(ShareItemRenderer)
public:
    void Update() override;

    void setItem(std::shared_ptr<engine::Texture> texture, std::shared_ptr<ScreenshotData> screenshotData);

    /// The localised "share_label".
    std::string shareCaption() const;
    std::string shareText() const { return _screenshotData ? _screenshotData->text : std::string(); }
    /// The picture when it is a 2D texture, else null.
    std::shared_ptr<engine::Texture2D> texture() const;
    const std::shared_ptr<ScreenshotData>& screenshotData() const { return _screenshotData; }

    engine::Ref<engine::RawImage> _image;
    float elasticity = 0.8f;
    float strength = 0.1f;
    float desireScale = 1.0f;
    float py = 0.0f;

private:
    std::shared_ptr<ScreenshotData> _screenshotData;
};

}  // namespace velmora
