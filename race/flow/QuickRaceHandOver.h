#pragma once
#include <memory>
#include <string>

class CarSlot;
class Spawn;

namespace velmora {

/// The hand-over of a quick race, as the quick-race page's Start writes it: a one-lap generated track on a theme
/// with the theme's prize, catch-up factor and road tint, and five opponents matched to the player's car. The
/// page, the executable's --scene and --track on a theme, and the tests all start quick races through it.
class QuickRaceHandOver {
public:
    static constexpr int kOpponentCount = 5;
    static constexpr int kMaxUpgradeLvl = 10;

    /// Whether `name` is a quick-race theme of the campaign data (its scene key), not a campaign track.
    static bool IsTheme(const std::string& name);
    /// Track and opponents; false (logged) when either cannot be written.
    static bool Write(const std::string& theme);
    /// Writes the track, season, catch-up factor and road tint of `theme`. False, with an error in the log and
    /// the hand-over untouched, when the campaign data has no record of that name.
    static bool WriteTrack(const std::string& theme);
    /// Five opponents around the player's car and five distinct name numbers on the hand-over's track.
    /// False (logged) with no track written or no car to match.
    static bool WriteOpponents();
    /// An opponent `offset` cars up (positive) or down (negative) the catalogue from the player's car,
    /// upgraded `offset` levels above the player's handling, acceleration and speed.
    static std::shared_ptr<Spawn> MakeOpponent(const CarSlot& carSlot, int offset);
    /// The player's upgrade level in 0..10: the mean fraction of the three driving ladders, rounded half to even.
    static int PlayerUpgradeLevel(const CarSlot& carSlot);
};

}  // namespace velmora
