/*
 * Adapts a race level to the interface the screens are written against. The host keeps a plain
 * pointer and does not own the level, so the level must be non-null and outlive it.
 */
#pragma once
#include "race/screens/RaceScreensHost.h"

namespace velmora {
class Velmora;
}

/// The race screens' view of the race level `Velmora` and its `gameMenu`.
class VelmoraScreensHost : public RaceScreensHost {
public:
    explicit VelmoraScreensHost(velmora::Velmora* level) : _level(level) {}
    // Compares addresses, so a holder can tell whether this host still belongs to the given level.
    bool isFor(const velmora::Velmora* level) const { return _level == level; }

    bool pauseGame() const override;
    void setPauseGame(bool value) override;
    void StartRace() override;
    void finish() override;
    void showResultTable() override;
    NotificationToast* notificationToast() override;
    void activatePaparazzo(const std::string& caption, const std::string& text, bool isGenerated) override;

private:
    velmora::Velmora* _level;
};
