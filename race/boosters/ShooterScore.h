#pragma once

class Car;

/// The player's weapon statistics: a hit on another car, and a crash when that hit wrecked it.
class ShooterScore {
public:
    /// Call after the hit; `wasDestroyed` is the target's state before it. Counts only for the player's own
    /// weapons on other cars, and a crash only when this hit wrecked a car that was whole.
    static void hit(Car* shooter, Car* target, bool wasDestroyed, bool countCrash = true);
};
