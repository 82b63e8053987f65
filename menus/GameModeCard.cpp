/*
 * Shows the picture and localized name of the current game mode. The mode is read from ShareData
 * when the card starts and whenever the panel raises ChangeGameMode, which the card listens to
 * only while enabled.
 */
#include "menus/GameModeCard.h"

#include "data/GameMode.h"
#include "data/ShareData.h"
#include "engine/content/ComponentRegistration.h"
#include "framework/locale/LocaleManager.h"
#include "menus/GameModePanel.h"

namespace velmora {

void GameModeCard::Start() {
    if (ShareData::gameMode != GameMode::None) changeGameMode();
}

void GameModeCard::OnEnable() {
    if (_gameModePanel.get() == nullptr) return;
    _gameModePanel->ChangeGameMode.Add(this, &GameModeCard::changeGameMode);
    // Remembers the panel actually subscribed to, so OnDisable unsubscribes from that one even if
    // _gameModePanel has changed since.
    _subscribed = _gameModePanel.get();
}

void GameModeCard::OnDisable() {
    if (GameModePanel* panel = _subscribed.get()) panel->ChangeGameMode.Remove(this, &GameModeCard::changeGameMode);
    _subscribed = nullptr;
}

void GameModeCard::changeGameMode() { setGameMode(GameModeName(ShareData::gameMode)); }

void GameModeCard::setGameMode(const std::string& mode) {
    for (auto& m : _modes)
        if (engine::GameObject* go = m.get()) go->SetActive(go->name() == mode);
    if (_text.get() != nullptr) _text->SetText(cobrill::LocaleManager::getString("game_mode_" + mode, true));
}

ENGINE_REGISTER_COMPONENT(GameModeCard) {
    type.field("_gameModePanel", &GameModeCard::_gameModePanel)
        .field("_modes", &GameModeCard::_modes)
        .field("_text", &GameModeCard::_text);
}

}  // namespace velmora
