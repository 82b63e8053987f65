/*
 * Orders a picture of the current car when the panel opens and passes it on when the player taps
 * share. The request goes to the paparazzo rig, whose answer arrives later through onCompleteEvent
 * and is stored in the preview. The share tap reads picture, caption and text back from that
 * preview, so it is the link between the two halves. The last step writes a file and gives its
 * path to the share sheet.
 */
#include "menus/SharePanel.h"

#include "data/CarSlot.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Formatter.h"
#include "engine/platform/InstallSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/sdk/share/ShareSheet.h"
#include "framework/locale/LocaleManager.h"
#include "menus/Garage.h"
#include "menus/GarageView.h"
#include "menus/ShareItemRenderer.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/snapshots/ShareScreenShot.h"

namespace velmora {

namespace {
std::string L(const std::string& key) { return cobrill::LocaleManager::getString(key, true); }

// Prefers the first finger and falls back to the mouse position when no touch is active, so there
// is a point to return on either kind of input.
engine::Vector2 lastTouch() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    return {mouse.x, mouse.y};
}
}  // namespace

SharePanel::SharePanel() { RegisterMethod<SharePanel>("shareButtonClick", &SharePanel::shareButtonClick); }

void SharePanel::Awake() {
    _itemRenderer = engine::ChildLookup::Get<ShareItemRenderer>(*this, "ShareItemRenderer");
}

// The link is joined to the localised text before formatting, so the whole string, link included,
// acts as the format pattern and only the caption is an argument.
std::string SharePanel::shareTextFor(const std::string& caption) {
    const std::string link = engine::InstallSettings::Get(kLinkSetting, kDefaultLink);
    return engine::Formatter::Format(L("mail_new_vehicle") + " " + link, caption);
}

void SharePanel::open() {
    Panel::open();
    ShowroomMenu* menu = showroomMenu();
    if (TopBar* bar = menu->topBar()) bar->setTitle(L("share_label"));
    std::string prefab;
    // Each step to the car may be missing: the view, its garage or the slot. The prefab name then
    // stays empty, the caption is looked up under the bare key "vehicle_", and the picture is
    // still requested.
    if (GarageView* view = menu->navigationBar(); view != nullptr && view->garage.get() != nullptr && view->garage->garageSlot)
        prefab = view->garage->garageSlot->prefabName;
    const std::string caption = L("vehicle_" + prefab);
    const std::string text = shareTextFor(caption);
    // Hidden until the new picture arrives; setItem switches it on again.
    if (ShareItemRenderer* preview = _itemRenderer.get()) preview->gameObject()->SetActive(false);
    if (PaparazzoController* rig = paparazzo.get()) {
        // A picture asked for before and not yet delivered must not answer twice.
        rig->onCompleteEvent.Remove(this, &SharePanel::onScreenshotReady);
        rig->onCompleteEvent.Add(this, &SharePanel::onScreenshotReady);
        rig->activate(caption, text, false);
    }
}

void SharePanel::onScreenshotReady(std::shared_ptr<ScreenshotData> data) {
    // One request takes one answer: the listener leaves here and is added again by the next
    // open().
    if (PaparazzoController* rig = paparazzo.get()) rig->onCompleteEvent.Remove(this, &SharePanel::onScreenshotReady);
    // Without data the preview stays hidden, as open() left it. The data goes along with its
    // texture because shareText() reads from it later.
    if (ShareItemRenderer* preview = _itemRenderer.get(); preview != nullptr && data)
        preview->setItem(data->texture(), data);
    SoundPlayer::instance()->play("CreatePreview");
}

void SharePanel::shareButtonClick() {
    // Until the picture arrives there is nothing to share: the tap is not taken, and the guard keeps its time.
    ShareItemRenderer* preview = _itemRenderer.get();
    if (preview == nullptr || !preview->screenshotData() || !preview->texture()) return;
    // Asked last on purpose: a successful call uses up the tap interval, so it must come after the
    // checks that can still turn the tap down.
    if (!invalidateEvent()) return;
    SoundPlayer::instance()->play("ButtonClick");
    shareItem(preview->transform());
    AnalyticsDecorator::instance().shareVehicle();
}

// The transform serves only the log line and may be null; what is shared comes from the preview.
void SharePanel::shareItem(engine::Transform* iconTransform) {
    engine::Log::Info("shareItem(): " + (iconTransform != nullptr ? iconTransform->name() : std::string()));
    ShareItemRenderer* preview = _itemRenderer.get();
    if (preview == nullptr) return;
    // Held in a local so the picture stays alive while share() works with the raw pointer.
    const auto texture = preview->texture();
    share(texture.get(), preview->shareCaption(), preview->shareText());
}

// The caption is only logged; the request carries the text and the file. True means that the share
// sheet was called, not that the player completed a share.
bool SharePanel::share(const engine::Texture2D* texture, const std::string& caption, const std::string& text) {
    if (texture == nullptr) return false;
    const std::string path = ShareScreenShot::Write(*texture);
    engine::Log::Info("shareCaption = " + caption);
    engine::Log::Info("shareText = " + text);
    // An empty path is treated as a failed write, so no sheet opens without a file.
    if (path.empty()) return false;
    engine::sdk::ShareRequest request;
    request.text = text;
    request.file = path;
    request.excludedOptions = {"MESSAGE"};
    // The sheet is anchored at the touch that asked for it, or at the mouse when there is no
    // touch.
    request.anchor = lastTouch();
    engine::sdk::ShareSheet::Share(request);
    return true;
}

ENGINE_REGISTER_COMPONENT(SharePanel) {
    type.field("paparazzo", &SharePanel::paparazzo).child("ShareItemRenderer", "ShareItemRenderer");
}

}  // namespace velmora
