#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

/// What the race referee needs of a collectable cap on the track; the cap controller derives from it.
class RaceManagerCap : public engine::Component {
public:
    /// Raised when the player's car takes the cap.
    engine::Event<RaceManagerCap*> OnCollectItem;

protected:
    RaceManagerCap() = default;
    RaceManagerCap(const RaceManagerCap&) = default;
};
