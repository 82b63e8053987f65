#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "menus/Panel.h"
#include "menus/ShareItemRenderer.h"
#include "services/snapshots/PaparazzoController.h"
#include "services/snapshots/ScreenshotData.h"

namespace engine {
class Transform;
}

namespace velmora {

/// The garage's share panel: a picture of the car on the stand, previewed, then written as the share file
/// and handed with its text to the platform's share sheet.
class SharePanel : public Panel {
    ENGINE_COMPONENT(SharePanel)
public:
    /// Install setting of the game's download link in the share text.
    static constexpr const char* kLinkSetting = "share.landingPage";
    static constexpr const char* kDefaultLink = "https://velmora.example/";

    SharePanel();
    SharePanel(const SharePanel&) = default;

    void Awake() override;
    void open() override;

    void onScreenshotReady(std::shared_ptr<ScreenshotData> data);
    void shareButtonClick();
    void shareItem(engine::Transform* iconTransform);

    /// The share text for a caption: "mail_new_vehicle", a space and the download link, with the caption
    /// in place 0.
    static std::string shareTextFor(const std::string& caption);
    /// Writes the picture to the share file and shows the share sheet with the text; false when there is no
    /// picture to write.
    static bool share(const engine::Texture2D* texture, const std::string& caption, const std::string& text);

    engine::Ref<PaparazzoController> paparazzo;

    ShareItemRenderer* itemRenderer() const { return _itemRenderer.get(); }

private:
    engine::Ref<ShareItemRenderer> _itemRenderer;
};

}  // namespace velmora
