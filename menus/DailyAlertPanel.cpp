/*
 * Shows a title and message and, on OK, wipes the saved progress and settings before moving on.
 * The wipe runs in a fixed order: the save file, the save record in memory, then the settings.
 */
#include "menus/DailyAlertPanel.h"

#include "data/GameSaver.h"
#include "data/GlobalSettings.h"
#include "data/SettingManager.h"
#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/platform/FileSystem.h"
#include "menus/DailyAlert.h"
#include "menus/DailyAlertMenu.h"

namespace velmora {

DailyAlertPanel::DailyAlertPanel() { RegisterMethod<DailyAlertPanel>("okButtonClick", &DailyAlertPanel::okButtonClick); }

void DailyAlertPanel::open(const std::string& title, const std::string& message) {
    gameObject()->SetActive(true);
    if (engine::Text* t = _title.get()) t->SetText(title);
    if (engine::Text* t = _message.get()) t->SetText(message);
}

void DailyAlertPanel::close() { gameObject()->SetActive(false); }

void DailyAlertPanel::okButtonClick() {
    close();
    engine::FileSystem::Delete(GlobalSettings::File_save());
    // The record in memory would otherwise be written back over the deleted file.
    GameSaver::CreateSave();
    SettingManager::instance().resetData();
    // Flushed after the reset, so that the settings written out are the cleared ones.
    SettingManager::instance().flush();
    // Outside the daily alert scene there is no menu: the data is still erased, but no scene
    // change follows.
    if (DailyAlertMenu* menu = DailyAlert::menuOfScene()) menu->nextButtonClick();
    SoundPlayer::instance()->play("ButtonClick");
}

ENGINE_REGISTER_COMPONENT(DailyAlertPanel) {
    type.field("_title", &DailyAlertPanel::_title).field("_message", &DailyAlertPanel::_message);
}

}  // namespace velmora
