#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "menus/Panel.h"
#include "services/snapshots/PaparazzoController.h"
#include "services/snapshots/ScreenshotData.h"

namespace velmora {

/// The daily alert scene's feedback panel: on to the garage, the feedback form, rating and sharing.
class ExcitementPanel : public Panel {
    ENGINE_COMPONENT(ExcitementPanel)
public:
    static constexpr float kInvokeDelay = 0.5f;
    /// Install setting of the feedback form service's base address.
    static constexpr const char* kFormSetting = "feedback.form";

    ExcitementPanel();
    ExcitementPanel(const ExcitementPanel&) = default;

    /// The scene has no top bar: only the panel's own object shows and hides.
    void open() override;
    void close() override;

    void okButtonClick();
    void mailButtonClick();
    void mailInvoker();
    void rateButtonClick();
    void rateInvoker();
    void shareButtonClick();
    void onScreenshotReady(std::shared_ptr<ScreenshotData> data);
    void shareItem(std::shared_ptr<ScreenshotData> data);

    /// The feedback form's address for a base address; empty when the base is.
    static std::string formUrl(const std::string& base);

    engine::Ref<PaparazzoController> _paparazzo;
};

}  // namespace velmora
