/*
 * Lets the player pick a game mode and passes the choice on through ShareData::gameMode and the
 * ChangeGameMode event. Opening clears the mode to None, so until a click is accepted the rest of
 * the menu sees that nothing is chosen. An accepted click stores the mode first and starts a short
 * coroutine, which raises the event and closes the panel. Garage listens to that event and reads
 * the stored mode.
 */
#include "menus/GameModePanel.h"

#include "data/GameMode.h"
#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Formatter.h"
#include "framework/locale/LocaleManager.h"
#include "menus/ShowroomMenu.h"
#include "menus/ToolTip.h"
#include "menus/TopBar.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {

namespace {
std::string text(const std::string& id) { return cobrill::LocaleManager::getString(id, true); }
}  // namespace

GameModePanel::GameModePanel() { RegisterMethod<GameModePanel>("itemClick", &GameModePanel::itemClick); }

void GameModePanel::open() {
    ShareData::gameMode = GameMode::None;
    TopBar* bar = showroomMenu()->topBar();
    if (bar != nullptr) bar->mainPanelOpen();
    // With kLockedEffect at 0.95 the saturation becomes 0.05, so the picture is almost grey while
    // the tutorial race is unfinished.
    if (!SettingManager::data().tutorialRaceFinish && _quickRaceImage.get() != nullptr) {
        _quickRaceImage->SetMaterialFloat("_EffectAmount", kLockedEffect);
        // The UI shader greys through saturation: the effect amount is how much colour goes.
        _quickRaceImage->SetMaterialFloat("_Saturation", 1.0f - kLockedEffect);
    }
    gameObject()->SetActive(true);
    // Hides a hint left over from a refused click during an earlier opening.
    if (_toolTip.get() != nullptr) _toolTip->gameObject()->SetActive(false);
    if (bar != nullptr) bar->setTitle(text("game_mode_label"));
}

void GameModePanel::close() {
    if (TopBar* bar = showroomMenu()->topBar()) bar->mainPanelClose();
    gameObject()->SetActive(false);
}

// Accepts exactly "Career", "QuickRace" and "Multiplayer"; an unknown name is logged and leaves
// the mode as it was.
void GameModePanel::itemClick(const std::string& modeName) {
    SoundPlayer::instance()->play("ButtonClick");
    GameMode mode;
    if (modeName == "Career") mode = GameMode::Career;
    else if (modeName == "QuickRace") mode = GameMode::QuickRace;
    else if (modeName == "Multiplayer") mode = GameMode::Multiplayer;
    else {
        engine::Log::Error("GameModePanel: unknown game mode '" + modeName + "'.");
        return;
    }
    // A refused quick race returns before the mode is stored, so gameMode stays as it was and no
    // event follows.
    if (mode == GameMode::QuickRace && !SettingManager::data().tutorialRaceFinish) {
        if (_toolTip.get() != nullptr)
            _toolTip->show(kToolTipTime, engine::Formatter::Format(text("game_mode_quick_locked"), text("game_mode_Career"),
                                                                   text("game_mode_QuickRace")));
        return;
    }
    // Must be set before the coroutine raises ChangeGameMode, because listeners take the mode from
    // here and the event carries no argument.
    ShareData::gameMode = mode;
    AnalyticsDecorator::instance().gameModeSelect(GameModeName(mode));
    StartCoroutine(changeRoutine());
}

engine::Routine GameModePanel::changeRoutine() {
    co_await engine::WaitForSeconds(kChangeDelay);
    if (TopBar* bar = showroomMenu()->topBar(); bar != nullptr && bar->_background.get() != nullptr)
        bar->_background->SetActive(false);
    ChangeGameMode.Invoke();
    close();
}

ENGINE_REGISTER_COMPONENT(GameModePanel) {
    type.field("_quickRaceImage", &GameModePanel::_quickRaceImage).field("_toolTip", &GameModePanel::_toolTip);
}

}  // namespace velmora
