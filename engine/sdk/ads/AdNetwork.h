#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/sdk/ads/AdScript.h"
#include "engine/sdk/ads/AdTypes.h"

namespace engine::sdk {

/// What the covering view of a shown ad displays; the UI draws it through the overlay hook.
struct AdOverlayState {
    bool visible = false;
    std::string format;  // "interstitial" or "rewarded"
    float secondsLeft = 0;
};

/// The ad stand-in's own clock and schedule. It runs on unscaled time, like a real ad over a paused game:
/// attached to an engine it advances every frame; tests may advance it by hand. Main thread.
class AdNetwork {
public:
    static AdScript& script();

    /// Runs the actions that fall due within the next `seconds`, in order.
    static void Advance(float seconds);
    static double now();
    static void Schedule(float delay, std::function<void()> action);
    /// Answers a load request as the script says after its delay: failed, loaded with an error, or loaded
    /// (`loaded` set, `onLoaded` told `description`). Nothing happens once `alive` has expired.
    static void ScheduleLoad(std::weak_ptr<bool> alive, std::string description, bool& loaded,
                             Event<AdLoadedArgs>& onLoaded, Event<std::string>& onFailed);

    /// Covers the screen with a countdown; `ended(closedByPlayer)` runs when it reaches zero or the player
    /// closes it.
    static void ShowOverlay(const std::string& format, float seconds, std::function<void(bool closedByPlayer)> ended);
    /// The player closes the shown ad before its countdown ends.
    static void CloseOverlay();
    static const AdOverlayState& overlay();
    /// Called on every change of the overlay (shown, each tick of the countdown, hidden).
    static void SetOverlayHook(std::function<void(const AdOverlayState&)> hook);

    /// Lets the current engine advance the clock each frame (once per engine).
    static void AttachToEngine();
    /// Tests only: clears the schedule, the overlay and the hook, and reads the script again.
    static void Reset();
};

}  // namespace engine::sdk
