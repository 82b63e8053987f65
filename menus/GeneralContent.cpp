/*
 * Runs the settings page: three switches tied to stored flags, and buttons for support mail and
 * rating. Awake finds the toggles and Start copies the stored flags into them. A later change goes
 * the other way through onSwitch, which writes the flag and applies the settings. The mail and
 * rate buttons only schedule their action by name, so the names given to Invoke must match those
 * registered in the constructor.
 */
#include "menus/GeneralContent.h"

#include <cstdio>

#include "data/CurrentBundleVersion.h"
#include "data/Level.h"
#include "data/SettingManager.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/InstallSettings.h"
#include "engine/sdk/share/ReviewPrompt.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {

namespace {
engine::Toggle* findToggle(const GeneralContent& page, const char* path) {
    return engine::ChildLookup::Get<engine::Toggle>(page, path);
}
}  // namespace

GeneralContent::GeneralContent() {
    RegisterMethod<GeneralContent>("soundButtonClick", &GeneralContent::soundButtonClick);
    RegisterMethod<GeneralContent>("musicButtonClick", &GeneralContent::musicButtonClick);
    RegisterMethod<GeneralContent>("fxButtonClick", &GeneralContent::fxButtonClick);
    RegisterMethod<GeneralContent>("mailButtonClick", &GeneralContent::mailButtonClick);
    RegisterMethod<GeneralContent>("mailInvoker", &GeneralContent::mailInvoker);
    RegisterMethod<GeneralContent>("rateButtonClick", &GeneralContent::rateButtonClick);
    RegisterMethod<GeneralContent>("rateInvoker", &GeneralContent::rateInvoker);
    RegisterMethod<GeneralContent>("pushButtonClick", &GeneralContent::pushButtonClick);
}

// The toggles are looked up by child path, so renaming or moving them in the scene means changing
// these paths and the ones registered at the end.
void GeneralContent::Awake() {
    _soundEffectsToggle = findToggle(*this, "Buttons_1/SoundEffectsToggle");
    _musicToggle = findToggle(*this, "Buttons_1/MusicToggle");
    _visualEffectsToggle = findToggle(*this, "Buttons_1/VisualEffectsToggle");
}

void GeneralContent::Start() {
    // The handlers compare with the stored flags, so these notifications change nothing.
    const SettingData& d = SettingManager::data();
    if (auto* t = _musicToggle.get()) t->SetIsOn(d.musicEnabled);
    if (auto* t = _soundEffectsToggle.get()) t->SetIsOn(d.soundEnabled);
    if (auto* t = _visualEffectsToggle.get()) t->SetIsOn(d.fxEnabled);
}

// The flag is a reference into the settings data, so the assignment updates the setting itself. If
// music is on and its toggle is switched off, false differs from true, the flag becomes false, and
// applySettings() runs after that write so that it sees the new value. A toggle that already
// matches makes no sound.
void GeneralContent::onSwitch(engine::Toggle* toggle, bool& flag) {
    if (toggle == nullptr || toggle->isOn() == flag) return;
    flag = toggle->isOn();
    SoundPlayer::instance()->play("ButtonClick");
    Level::instance()->applySettings();
}

void GeneralContent::soundButtonClick() { onSwitch(_soundEffectsToggle.get(), SettingManager::data().soundEnabled); }
void GeneralContent::musicButtonClick() { onSwitch(_musicToggle.get(), SettingManager::data().musicEnabled); }
void GeneralContent::fxButtonClick() { onSwitch(_visualEffectsToggle.get(), SettingManager::data().fxEnabled); }

void GeneralContent::mailButtonClick() {
    SoundPlayer::instance()->play("ButtonClick");
    // Further clicks during the half-second delay find the call pending and do not queue a second
    // mail.
    if (!IsInvoking("mailInvoker")) Invoke("mailInvoker", kInvokeDelay);
}

std::string GeneralContent::mailBody() {
    return "appname=Quarrex&device=" + engine::Application::deviceModel() +
           "&os=" + engine::Application::operatingSystem() + "&version=" + engine::Application::version() +
           "&build=" + std::to_string(CurrentBundleVersion::bundleVersionCode);
}

void GeneralContent::mailInvoker() {
    const std::string address = engine::InstallSettings::Get(kSupportMailSetting);
    // The body has its own "&" and "=", which would otherwise read as further fields of the mailto
    // link; escaped they become %26 and %3D.
    const std::string body = escapeDataString(mailBody());
    engine::Log::Info("mailInvoker(): " + address + " / " + kMailSubject + " / " + body);
    // Without an address there is nobody to write to, so no mail app is opened and the log names
    // the setting to fill in.
    if (address.empty()) {
        engine::Log::Warning(std::string("No support mail address is set (install setting '") + kSupportMailSetting + "').");
        return;
    }
    engine::Application::OpenURL("mailto:" + address + "?subject=" + kMailSubject + "&body=" + body);
}

void GeneralContent::rateButtonClick() {
    SoundPlayer::instance()->play("ButtonClick");
    if (!IsInvoking("rateInvoker")) Invoke("rateInvoker", kInvokeDelay);
}

void GeneralContent::rateInvoker() { rateGame(); }

void GeneralContent::rateGame() {
    // Set as soon as the prompt is requested, so it records that rating was opened and not that a
    // rating was given.
    SettingManager::data().gameRated = true;
    AnalyticsDecorator::instance().rateUsOpen();
    engine::sdk::ReviewPrompt::Open();
}

void GeneralContent::pushButtonClick() { engine::Log::Info("pushButtonClick"); }

std::string GeneralContent::escapeDataString(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Read as unsigned, so bytes from 128 up give two hex digits instead of a sign-extended
    // number. The UTF-8 bytes C3 A9 become %C3%A9, and a space becomes %20.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

ENGINE_REGISTER_COMPONENT(GeneralContent) {
    type.child("Buttons_1/SoundEffectsToggle", "Toggle")
        .child("Buttons_1/MusicToggle", "Toggle")
        .child("Buttons_1/VisualEffectsToggle", "Toggle");
}

}  // namespace velmora
