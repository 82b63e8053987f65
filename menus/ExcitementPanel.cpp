/*
 * Runs the feedback panel's actions. OK closes it and starts the menu's fade to the garage, while
 * mail and rate wait briefly and then run through a named invoker. Sharing takes a round trip: the
 * click asks the snapshot rig for a picture, and the rig's completion event brings back the data
 * that goes to SharePanel.
 */
#include "menus/ExcitementPanel.h"

#include "data/CurrentBundleVersion.h"
#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/InstallSettings.h"
#include "engine/render/Texture2D.h"
#include "menus/DailyAlert.h"
#include "menus/DailyAlertMenu.h"
#include "menus/GeneralContent.h"
#include "menus/SharePanel.h"

namespace velmora {

ExcitementPanel::ExcitementPanel() {
    RegisterMethod<ExcitementPanel>("okButtonClick", &ExcitementPanel::okButtonClick);
    RegisterMethod<ExcitementPanel>("mailButtonClick", &ExcitementPanel::mailButtonClick);
    // The two invokers are registered along with the click handlers because Invoke finds its
    // target by these names; the strings here and in the calls must agree.
    RegisterMethod<ExcitementPanel>("mailInvoker", &ExcitementPanel::mailInvoker);
    RegisterMethod<ExcitementPanel>("rateButtonClick", &ExcitementPanel::rateButtonClick);
    RegisterMethod<ExcitementPanel>("rateInvoker", &ExcitementPanel::rateInvoker);
    RegisterMethod<ExcitementPanel>("shareButtonClick", &ExcitementPanel::shareButtonClick);
}

void ExcitementPanel::open() { gameObject()->SetActive(true); }
void ExcitementPanel::close() { gameObject()->SetActive(false); }

void ExcitementPanel::okButtonClick() {
    close();
    if (DailyAlertMenu* menu = DailyAlert::menuOfScene()) menu->nextButtonClick();
    SoundPlayer::instance()->play("ButtonClick");
}

void ExcitementPanel::mailButtonClick() {
    SoundPlayer::instance()->play("ButtonClick");
    // Clicks made while a call is pending are dropped, so quick tapping opens the form once.
    if (!IsInvoking("mailInvoker")) Invoke("mailInvoker", kInvokeDelay);
}

std::string ExcitementPanel::formUrl(const std::string& base) {
    // An empty base stays empty instead of becoming a bare path, which lets mailInvoker detect a
    // missing setting.
    if (base.empty()) return {};
    std::string url = base;
    // Adds the slash only when it is absent, so bases with and without one give the same address.
    if (url.back() != '/') url += '/';
    // The device model is free text and may hold spaces or '&', so it is escaped to remain a
    // single query value.
    url += "feedback/form.php?appname=Quarrex&device=" + GeneralContent::escapeDataString(engine::Application::deviceModel()) +
           "&version=" + engine::Application::version() +
           "&build=" + std::to_string(CurrentBundleVersion::bundleVersionCode);
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android: url += "&os=Android"; break;
        case engine::RuntimePlatform::IPhone: url += "&os=iOS"; break;
        // Desktop sends no os parameter at all.
        case engine::RuntimePlatform::Desktop: break;
    }
    return url;
}

void ExcitementPanel::mailInvoker() {
    const std::string url = formUrl(engine::InstallSettings::Get(kFormSetting));
    if (url.empty()) {
        engine::Log::Warning(std::string("No feedback form address is set (install setting '") + kFormSetting + "').");
        return;
    }
    engine::Application::OpenURL(url);
}

void ExcitementPanel::rateButtonClick() {
    SoundPlayer::instance()->play("ButtonClick");
    if (!IsInvoking("rateInvoker")) Invoke("rateInvoker", kInvokeDelay);
}

void ExcitementPanel::rateInvoker() { GeneralContent::rateGame(); }

void ExcitementPanel::shareButtonClick() {
    PaparazzoController* rig = _paparazzo.get();
    // Without a rig the click does nothing and makes no sound.
    if (rig == nullptr) return;
    // Removing before adding leaves a single subscription when share is pressed again before the
    // picture is ready; otherwise one picture would be shared twice.
    rig->onCompleteEvent.Remove(this, &ExcitementPanel::onScreenshotReady);
    rig->onCompleteEvent.Add(this, &ExcitementPanel::onScreenshotReady);
    rig->activate("vehicleName", "shareString", false);
}

void ExcitementPanel::onScreenshotReady(std::shared_ptr<ScreenshotData> data) {
    // Each request subscribes anew, so the handler is dropped as soon as its picture arrives.
    if (PaparazzoController* rig = _paparazzo.get()) rig->onCompleteEvent.Remove(this, &ExcitementPanel::onScreenshotReady);
    shareItem(data);
    SoundPlayer::instance()->play("CreatePreview");
}

void ExcitementPanel::shareItem(std::shared_ptr<ScreenshotData> data) {
    // A null result means there is nothing to share; the caller still plays its sound.
    if (!data) return;
    engine::Log::Info("shareItem(): " + data->caption);
    SharePanel::share(data->texture().get(), data->caption, data->text);
}

ENGINE_REGISTER_COMPONENT(ExcitementPanel) { type.field("_paparazzo", &ExcitementPanel::_paparazzo); }

}  // namespace velmora
