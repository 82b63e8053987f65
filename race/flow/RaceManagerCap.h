#pragma once
#include "engine/core/Event.h"
#include "race/boosters/BoosterController.h"

/// What the race referee needs of a collectable cap on the track; the cap controller derives from it. A cap is
/// a pick-up like the pads, so the referee's view sits between the pick-up base and the cap.
class RaceManagerCap : public BoosterController {
public:
    /// Raised when the player's car takes the cap.
    engine::Event<RaceManagerCap*> OnCollectItem;

protected:
    RaceManagerCap() = default;
    RaceManagerCap(const RaceManagerCap& other) : BoosterController(other) {}
};
