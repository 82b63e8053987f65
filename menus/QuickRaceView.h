#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "menus/Panel.h"
#include "menus/QuickRaceListView.h"

class CarSlot;
class Spawn;

namespace cobrill {
class CustomEvent;
}

namespace velmora {

/// The quick-race page: the player picks a theme on the carousel, and Start writes a one-lap generated race on
/// it, with five opponents matched to the player's car, into the hand-over, fades out and loads the theme's
/// scene through the loader. The hand-over part works without the carousel: set `selectedTheme` (or pass a
/// theme) and call it.
class QuickRaceView : public Panel {
    ENGINE_COMPONENT(QuickRaceView)
public:
    static constexpr float kFadeTime = 0.35f;

    QuickRaceView();
    QuickRaceView(const QuickRaceView& other);

    engine::Ref<QuickRaceListView> _quickRaceList;
    engine::Ref<engine::Button> _startButton;

    /// The theme's name: its scene key, its text key and the name of its campaign-data record. Follows the
    /// carousel's selection.
    std::string selectedTheme;

    void Awake() override;
    void OnDestroy() override;
    void open() override;
    /// The start button takes clicks exactly while the selected theme is open; the title names the theme.
    void onListChange();
    void nextButtonClick();
    void prevButtonClick();
    /// Bound to the start button.
    void StartGeneratedTrack();
    void onScreenFadeStartComplete(cobrill::CustomEvent& event);

    /// Writes the track, season, catch-up factor and road tint of `selectedTheme` (QuickRaceHandOver). False,
    /// with an error in the log and the hand-over untouched, when the campaign data has no record of that name.
    bool GenerateTrack();
    bool GenerateTrack(const std::string& theme);
    /// Five opponents around the player's car and five distinct name numbers on the hand-over's track.
    /// False (logged) with no track written or no car to match.
    bool GenerateOpponents();
    /// An opponent `offset` cars up (positive) or down (negative) the catalogue from the player's car,
    /// upgraded `offset` levels above the player's handling, acceleration and speed.
    static std::shared_ptr<Spawn> MakeOpponent(const CarSlot& carSlot, int offset);
    /// `quantity` distinct numbers in 1..24, in drawing order.
    static std::vector<int> GenerateOpponents(int quantity);

    /// The player's upgrade level in 0..10: the mean fraction of the three driving ladders, rounded half to even.
    static int PlayerUpgradeLevel(const CarSlot& carSlot);

    /// The whole race set-up of Start for `theme`: track and opponents.
    bool PrepareRace(const std::string& theme);
};

}  // namespace velmora
