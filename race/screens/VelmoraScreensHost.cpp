/*
 * Forwards what the race screens ask for to the race level and the objects of its menu. The level
 * itself is used without a null check, while the menu, its parts and the race object may be
 * absent, in which case the request does nothing or returns null. Snapshots take a different path:
 * their values are packed into one string and sent by method name.
 */
#include "race/screens/VelmoraScreensHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "race/flow/GameMenu.h"
#include "race/flow/LevelRace.h"
#include "race/flow/Velmora.h"
#include "race/screens/NotificationToast.h"

bool VelmoraScreensHost::pauseGame() const { return _level->pauseGame(); }

void VelmoraScreensHost::setPauseGame(bool value) { _level->setPauseGame(value); }

void VelmoraScreensHost::StartRace() {
    if (auto* race = _level->levelRace()) race->StartRace();
}

void VelmoraScreensHost::finish() { _level->finish(); }

void VelmoraScreensHost::showResultTable() {
    velmora::GameMenu* menu = _level->gameMenu();
    if (menu != nullptr && menu->resultTable() != nullptr) menu->resultTable()->SetActive(true);
}

NotificationToast* VelmoraScreensHost::notificationToast() {
    velmora::GameMenu* menu = _level->gameMenu();
    engine::GameObject* toast = menu != nullptr ? menu->notificationToast() : nullptr;
    return toast != nullptr ? toast->GetComponent<NotificationToast>() : nullptr;
}

void VelmoraScreensHost::activatePaparazzo(const std::string& caption, const std::string& text, bool isGenerated) {
    velmora::GameMenu* menu = _level->gameMenu();
    engine::GameObject* paparazzo = menu != nullptr ? menu->paparazzo() : nullptr;
    if (paparazzo == nullptr) {
        engine::Log::Warning("The race menu has no snapshot controller; the finish is not captured.");
        return;
    }
    // Reached by method name so the screens do not depend on the snapshot controller's class; its three values
    // go on separate lines.
    for (const auto& c : paparazzo->components()) {
        if (!c->HasMethod("activate")) continue;
        c->CallMethod("activate", caption + "\n" + text + "\n" + (isGenerated ? "True" : "False"));
    }
}
