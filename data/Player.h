#pragma once
#include "engine/core/Event.h"

namespace velmora {

/// The wallet as the screens use it.
class Player {
public:
    /// Raised after every AdjMoney.
    static engine::Event<>& OnAdjMoney();

    /// Beads run opposite to coins: beads -= val, coins += val; a purchase passes the negated price.
    /// Balances stop at 0.
    static void AdjMoney(int val, bool isBeads);
    /// Adds the distance in thousands of units, rounded to two decimals (halves to even).
    static void AdjMiles(float distance);
    /// The save's progressCup + 1.
    static int SeasonsAvailable();
    /// Moves the pending winnings into the coins and clears them in the same step, so that a settings
    /// write in between cannot pay them twice. Returns the amount moved.
    static int CreditWinning();
};

}  // namespace velmora
