#pragma once
#include <string>

namespace velmora {

/// A quick race started without the garage (the headless executable, the window's --track and the race
/// benchmark): the hand-over as the quick-race page writes it, for the first car of the catalogue.
class QuickRaceHandOver {
public:
    /// A quick-race theme of the campaign data (its scene key), as opposed to a campaign track.
    static bool IsTheme(const std::string& name);
    /// Makes sure the player has a car and lets the quick-race page write the hand-over of `theme`. False, with
    /// the reason logged, when there is no car or no such theme.
    static bool Write(const std::string& theme);
};

}  // namespace velmora
