/*
 * Keeps a view hidden until a native ad is loaded and its display is asked for. Update polls
 * viewVisible and the two loaded flags, and request resets all three.
 */
#include "services/ads/AdMobNative.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace velmora {

void AdMobNative::setView(ResultBanner3DView* view) {
    _view = view;
    if (view != nullptr) view->gameObject()->SetActive(false);
}

bool AdMobNative::isVisible() const {
    auto* view = _view.get();
    return view != nullptr && view->gameObject()->activeSelf();
}

void AdMobNative::request(const std::string& unitId) {
    engine::Log::Info("requestNative(): " + unitId);
    appInstallAdLoaded = false;
    appContentAdLoaded = false;
    viewVisible = false;
}

void AdMobNative::show() { engine::Log::Info("showNative()"); }

void AdMobNative::Update() {
    if (!viewVisible || !(appInstallAdLoaded || appContentAdLoaded)) return;
    // Used up here, so the view is switched on once and a later hide isn't undone in the next
    // frame.
    viewVisible = false;
    if (auto* view = _view.get()) view->gameObject()->SetActive(true);
}

}  // namespace velmora
