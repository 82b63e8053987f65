/*
 * Lists the game modes and gives their names as text.
 */
#pragma once

namespace velmora {

enum class GameMode { None = 0, Career = 1, QuickRace = 2, Multiplayer = 3 };

inline const char* GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::None: return "None";
        case GameMode::Career: return "Career";
        case GameMode::QuickRace: return "QuickRace";
        case GameMode::Multiplayer: return "Multiplayer";
    }
    // Reached only by a number cast to the enum that matches no case.
    return "None";
}

}  // namespace velmora
