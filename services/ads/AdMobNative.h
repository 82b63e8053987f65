#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/ads/ResultBanner3DView.h"

namespace velmora {

/// Holder of the native ad. Native ads are switched off: nothing sets the loaded flags, so nothing shows.
class AdMobNative : public engine::Component {
    ENGINE_COMPONENT(AdMobNative)
public:
    engine::Event<> onLoadEvent;

    /// Stores the view and hides it until an ad is shown in it.
    void setView(ResultBanner3DView* view);
    ResultBanner3DView* view() const { return _view.get(); }
    bool isAvailable() const { return appInstallAdLoaded || appContentAdLoaded; }
    bool isVisible() const;

    void request(const std::string& unitId);
    void show();
    void remove() {}

    void Update() override;

    bool appInstallAdLoaded = false;
    bool appContentAdLoaded = false;
    bool viewVisible = false;

private:
    engine::Ref<ResultBanner3DView> _view;
};

}  // namespace velmora
