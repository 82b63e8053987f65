/*
 * Credits a shooter's race statistics for a weapon hit on another car, skipping racers with a
 * negative playerID.
 */
#include "race/boosters/ShooterScore.h"

#include "race/flow/Racer.h"
#include "race/vehicles/Car.h"

void ShooterScore::hit(Car* shooter, Car* target, bool wasDestroyed, bool countCrash) {
    if (shooter == nullptr || target == nullptr || shooter == target) return;
    Racer* racer = shooter->racer.get();
    if (racer == nullptr || racer->playerID < 0 || !racer->RacerAchievements) return;
    RacerAchievements& stats = *racer->RacerAchievements;
    stats.SetHitCount(stats.HitCount() + 1);
    // Hitting a car that was already destroyed adds a hit but no crash.
    if (countCrash && !wasDestroyed && target->isDestroyed) stats.SetCrashCount(stats.CrashCount() + 1);
}
