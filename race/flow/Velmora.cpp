/*
 * Runs the race scene's start-up and passes pause requests on to its menu. Each engine callback
 * calls Level's version first, then adds its own step. Nothing here stops the clock: a pause
 * request goes to the components of the visible pause panel, while pauseGame only reads the
 * engine's time scale.
 */
#include "race/flow/Velmora.h"

#include "data/Player.h"
#include "data/SettingManager.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "race/flow/GameMenu.h"
#include "race/flow/LevelRace.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {

LevelRace* Velmora::levelRace() {
    if (!_levelRace) _levelRace = GetComponent<LevelRace>();
    return _levelRace.get();
}

GameMenu* Velmora::gameMenu() {
    // Looked up again on later calls for as long as the cached reference is empty.
    if (!_gameMenu) {
        _gameMenu = engine::ChildLookup::Get<GameMenu>(*this, "GameMenu");
    }
    return _gameMenu.get();
}

bool Velmora::pauseGame() const { return engine::Time::timeScale() == 0.0f; }

void Velmora::setPauseGame(bool value) {
    GameMenu* menu = gameMenu();
    engine::GameObject* panel = menu != nullptr ? menu->pausePanel() : nullptr;
    if (panel == nullptr || !panel->activeInHierarchy()) return;
    // The method is found by name and takes its argument as text, so a component without "pause"
    // is skipped.
    for (const auto& c : panel->components())
        if (c->HasMethod("pause")) c->CallMethod("pause", value ? "True" : "False");
}

void Velmora::finish() {
    GameMenu* menu = gameMenu();
    if (menu != nullptr && menu->pausePanel() != nullptr) menu->pausePanel()->SetActive(false);
}

void Velmora::Awake() {
    Level::Awake();
    if (createActions) createActions();
}

void Velmora::Start() {
    Level::Start();
    SettingData& d = SettingManager::data();
    d.gameSessionOverall += 1;
    d.gameSessionCount += 1;
    if (d.winning > 0) {
        // Reported before the credit, which clears the amount.
        AnalyticsDecorator::instance().sourceCoins(d.winning, "Gameplay");
        // Credited and cleared in one step, so no flush in between can pay it twice.
        Player::CreditWinning();
    }
}

void Velmora::OnApplicationPause(bool paused) {
    Level::OnApplicationPause(paused);
    // Only the pause is passed on; coming back to the app does not resume the race.
    if (paused) setPauseGame(true);
}

ENGINE_REGISTER_COMPONENT(Velmora) {
    type.base<Level>().child("GameMenu", "GameMenu");
}

}  // namespace velmora
