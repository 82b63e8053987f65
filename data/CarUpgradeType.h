/*
 * Lists the four upgradable stats and gives their names as text, with "Handling" for any value
 * outside the list.
 */
#pragma once

enum class CarUpgradeType : int { Handling = 0, Acceleration = 1, Speed = 2, Robustness = 3 };

inline const char* CarUpgradeTypeName(CarUpgradeType type) {
    switch (type) {
        case CarUpgradeType::Handling: return "Handling";
        case CarUpgradeType::Acceleration: return "Acceleration";
        case CarUpgradeType::Speed: return "Speed";
        case CarUpgradeType::Robustness: return "Robustness";
    }
    return "Handling";
}
