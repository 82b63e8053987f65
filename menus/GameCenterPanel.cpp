/*
 * Opens the achievements or the leaderboard from two buttons that work alike. A signed-in player
 * gets the screen at once; otherwise the click starts authentication and the matching completion
 * method opens the screen afterwards. Analytics and the click sound follow in both cases, without
 * waiting for the sign-in.
 */
#include "menus/GameCenterPanel.h"

#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Ref.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/gameservices/SocialDecorator.h"

namespace velmora {

GameCenterPanel::GameCenterPanel() {
    RegisterMethod<GameCenterPanel>("achievementButtonClick", &GameCenterPanel::achievementButtonClick);
    RegisterMethod<GameCenterPanel>("leaderboardButtonClick", &GameCenterPanel::leaderboardButtonClick);
}

void GameCenterPanel::achievementButtonClick() {
    auto& services = SocialDecorator::instance();
    if (services.isAuthenticated()) {
        services.showAchievements();
    } else {
        // Authentication may finish later, so the callback captures a Ref and checks it before
        // use; if the panel no longer exists, the result is dropped.
        engine::Ref<GameCenterPanel> self = this;
        services.authenticate(
            [self](bool success) {
                if (GameCenterPanel* panel = self.get()) panel->onAuthenticationAchievementsComplete(success);
            },
            true);
    }
    AnalyticsDecorator::instance().achievementsButtonClick();
    SoundPlayer::instance()->play("ButtonClick");
}

void GameCenterPanel::leaderboardButtonClick() {
    auto& services = SocialDecorator::instance();
    if (services.isAuthenticated()) {
        services.showLeaderboard(kLeaderboard);
    } else {
        engine::Ref<GameCenterPanel> self = this;
        services.authenticate(
            [self](bool success) {
                // Has its own completion method so that the sign-in leads to the screen the player
                // asked for, here the leaderboard.
                if (GameCenterPanel* panel = self.get()) panel->onAuthenticationLeaderboardComplete(success);
            },
            true);
    }
    AnalyticsDecorator::instance().leaderboardsButtonClick();
    SoundPlayer::instance()->play("ButtonClick");
}

void GameCenterPanel::onAuthenticationAchievementsComplete(bool success) {
    // A failed sign-in opens nothing and shows no message from here; the next click starts
    // authentication again.
    if (success) SocialDecorator::instance().showAchievements();
}

void GameCenterPanel::onAuthenticationLeaderboardComplete(bool success) {
    if (success) SocialDecorator::instance().showLeaderboard(kLeaderboard);
}

ENGINE_REGISTER_COMPONENT(GameCenterPanel) {}

}  // namespace velmora
