#pragma once
#include <functional>

#include "data/Level.h"
#include "engine/core/Ref.h"
#include "race/flow/GameMenu.h"
#include "race/flow/LevelRace.h"

namespace velmora {

/// The race scene's controller: counts the game session, credits the pending winnings of an earlier race,
/// and gives the race screens the level and their menu.
class Velmora : public Level {
    ENGINE_COMPONENT(Velmora)
public:
    Velmora() = default;
    Velmora(const Velmora&) = default;
    ~Velmora() override = default;

    /// The booster table is filled when the scene is made; the booster library sets this.
    static inline std::function<void()> createActions;

    LevelRace* levelRace();
    GameMenu* gameMenu();
    /// True while the engine's time scale is 0.
    bool pauseGame() const;
    /// Passed to the pause panel's "pause" only while the panel is visible.
    void setPauseGame(bool value);
    /// Hides the pause panel.
    void finish();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Ref<LevelRace> _levelRace;
    engine::Ref<GameMenu> _gameMenu;
};

}  // namespace velmora
