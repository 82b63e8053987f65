#pragma once
#include <string>

class NotificationToast;

/// What the race screens need of the race level `Velmora` (through `Level::instance()`) and its `gameMenu`, kept
/// behind one small interface so the screens can be driven without a whole race level.
class RaceScreensHost {
public:
    virtual ~RaceScreensHost() = default;

    /// The level's pause request; while the pause panel is visible it is passed on to the panel's "pause".
    virtual bool pauseGame() const = 0;
    virtual void setPauseGame(bool value) = 0;
    /// `LevelRace::StartRace()` of the level.
    virtual void StartRace() = 0;
    /// `Velmora::finish()`: the player's finish hides the pause panel.
    virtual void finish() = 0;
    /// Opens the standings page of the race menu.
    virtual void showResultTable() = 0;
    /// The race menu's toast at "Panel/NotificationToast", or null.
    virtual NotificationToast* notificationToast() = 0;
    /// `GameMenu::paparazzo.activate(caption, text, isGenerated)`.
    virtual void activatePaparazzo(const std::string& caption, const std::string& text, bool isGenerated) = 0;

    /// The live race level as a host, or null outside a race scene.
    static RaceScreensHost* current();
    /// A host used in place of the level (tests drive the screens without a whole race level); null clears it.
    static void SetCurrentForTests(RaceScreensHost* host);
};
