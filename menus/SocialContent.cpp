/*
 * Keeps the login buttons in step with the login state and carries out their clicks. Each click
 * starts or ends a session through its service, and updateState then reads the state afresh and
 * switches the buttons. Logins answer later through a callback, while logouts refresh the page at
 * once. OnEnable refreshes too, so a change made while the page was hidden shows up when it opens.
 */
#include "menus/SocialContent.h"

#include <string>

#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/gameservices/SocialDecorator.h"
#include "services/social/FBLogin.h"

namespace {
void show(engine::GameObject* go, bool value) {
    if (go != nullptr) go->SetActive(value);
}
const char* boolText(bool value) { return value ? "True" : "False"; }
}  // namespace

namespace velmora {

SocialContent::SocialContent() {
    RegisterMethod<SocialContent>("connectFacebookClick", &SocialContent::connectFacebookClick);
    RegisterMethod<SocialContent>("disconnectFacebookClick", &SocialContent::disconnectFacebookClick);
    RegisterMethod<SocialContent>("connectPlayServicesClick", &SocialContent::connectPlayServicesClick);
    RegisterMethod<SocialContent>("disconnectPlayServicesClick", &SocialContent::disconnectPlayServicesClick);
    RegisterMethod<SocialContent>("updateState", &SocialContent::updateState);
}

void SocialContent::OnEnable() { updateState(); }

void SocialContent::updateState() {
    const bool loggedIn = velmora::FBLogin::isLoggedIn();
    show(_facebookConnectButton.get(), !loggedIn);
    show(_facebookDisconnectButton.get(), loggedIn);
    // The panel is hidden on every platform. On Android the two buttons are still set from the
    // sign-in state, so they are right whenever the panel is on show.
    show(_playServicesPanel.get(), false);
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        const bool signedIn = velmora::SocialDecorator::instance().isAuthenticated();
        show(_playServicesConnectButton.get(), !signedIn);
        show(_playServicesDisconnectButton.get(), signedIn);
    }
}

void SocialContent::connectFacebookClick() {
    // The callback holds a Ref instead of this, because the answer can come after the page is
    // destroyed.
    engine::Ref<SocialContent> self = this;
    velmora::FBLogin::PromptForLogin([self] {
        const bool loggedIn = velmora::FBLogin::isLoggedIn();
        engine::Log::Info(std::string("FacebookContent::loginCompleteCallback(): ") + boolText(loggedIn));
        // A page gone before the answer has nothing to refresh.
        if (SocialContent* page = self.get()) page->updateState();
        engine::Log::Info(std::string("FBLogin.isLoggedIn: ") + boolText(loggedIn));
    });
    // Reported once the prompt has been requested, whatever the player answers; the callback
    // reports nothing to analytics.
    velmora::AnalyticsDecorator::instance().facebookLogin();
    velmora::SoundPlayer::instance()->play("ButtonClick");
}

void SocialContent::disconnectFacebookClick() {
    velmora::FBLogin::logOut();
    // There is no callback here, so the refresh relies on isLoggedIn already giving the new state.
    updateState();
    velmora::AnalyticsDecorator::instance().facebookLogout();
    velmora::SoundPlayer::instance()->play("ButtonClick");
}

void SocialContent::connectPlayServicesClick() {
    auto& services = velmora::SocialDecorator::instance();
    // With a session already open the click only plays its sound.
    if (!services.isAuthenticated()) {
        engine::Ref<SocialContent> self = this;
        services.authenticate(
            [self](bool) {
                // The result passed in is ignored; updateState asks the service itself, so success
                // and failure take the same path.
                if (SocialContent* page = self.get()) page->updateState();
            },
            false);
    }
    velmora::SoundPlayer::instance()->play("ButtonClick");
}

void SocialContent::disconnectPlayServicesClick() {
    velmora::SocialDecorator::instance().signOut();
    updateState();
    velmora::SoundPlayer::instance()->play("ButtonClick");
}

ENGINE_REGISTER_COMPONENT(SocialContent) {
    type.field("_facebookConnectButton", &SocialContent::_facebookConnectButton)
        .field("_facebookDisconnectButton", &SocialContent::_facebookDisconnectButton)
        .field("_playServicesPanel", &SocialContent::_playServicesPanel)
        .field("_playServicesConnectButton", &SocialContent::_playServicesConnectButton)
        .field("_playServicesDisconnectButton", &SocialContent::_playServicesDisconnectButton);
}

}  // namespace velmora
