/*
 * Starts a login from a button and hides its own object once the player is logged in. The result
 * comes back through a callback, which asks FBLogin for the current state instead of receiving it
 * as an argument.
 */
#include "menus/FacebookView.h"

#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/social/FBLogin.h"

namespace velmora {

bool FacebookView::isLoggedIn() { return FBLogin::isLoggedIn(); }

void FacebookView::Start() {
    if (button.get() != nullptr) button->onClick.Add(this, &FacebookView::onPressButton);
}

void FacebookView::onPressButton() {
    // The callback holds a Ref, not a bare this, because the view may be gone when the login ends;
    // in that case the outcome is only logged.
    engine::Ref<FacebookView> self = this;
    auto done = [self] {
        if (FacebookView* view = self.get()) view->loginCompleteCallback();
        else engine::Log::Info(std::string("FacebookView::loginCompleteCallback(): ") + (isLoggedIn() ? "True" : "False"));
    };
    FBLogin::PromptForLogin(done);
    AnalyticsDecorator::instance().facebookLogin();
    SoundPlayer::instance()->play("ButtonClick");
}

void FacebookView::loginCompleteCallback() {
    const bool loggedIn = isLoggedIn();
    engine::Log::Info(std::string("FacebookView::loginCompleteCallback(): ") + (loggedIn ? "True" : "False"));
    // After a failed or cancelled login the row stays, so the player can try again.
    if (loggedIn) gameObject()->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(FacebookView) { type.field("button", &FacebookView::button); }

}  // namespace velmora
