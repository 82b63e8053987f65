#pragma once

/// The player's statistics of one race, from which the rewards page pays its bonuses.
class RacerAchievements {
public:
    float AirTime() const { return _airTime; }
    void SetAirTime(float value) { _airTime = value; }
    bool IsBestLap() const { return _isBestLap; }
    void SetIsBestLap(bool value) { _isBestLap = value; }
    int DamageCount() const { return _damageCount; }
    void SetDamageCount(int value) { _damageCount = value; }
    /// Opponents' cars destroyed by the player's weapons.
    int CrashCount() const { return _crashCount; }
    void SetCrashCount(int value) { _crashCount = value; }
    int HitCount() const { return _hitCount; }
    void SetHitCount(int value) { _hitCount = value; }
    /// Finished with full health.
    bool IsEasyDriver() const { return _isEasyDriver; }
    void SetIsEasyDriver(bool value) { _isEasyDriver = value; }
    int CollectableItemsCount() const { return _collectableItemsCount; }
    void SetCollectableItemsCount(int value) { _collectableItemsCount = value; }

    /// A near miss with a train is being timed.
    bool locomotiveNearMissFlag = false;
    float locomotiveNearMissTimer = 0.0f;
    int locomotiveNearMissCount = 0;
    /// Caps on the track at the start (0 when all were collected before).
    int CollectableItemsCountAtRace = 0;

private:
    float _airTime = 0.0f;
    bool _isBestLap = false;
    int _damageCount = 0;
    int _crashCount = 0;
    int _hitCount = 0;
    bool _isEasyDriver = false;
    int _collectableItemsCount = 0;
};
