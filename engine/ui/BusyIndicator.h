#pragma once

namespace engine {

class UiMesh;

/// The platform's large busy indicator: a spinner drawn above every canvas while shown. It is modal: while it
/// shows, the UI takes no taps.
class BusyIndicator {
public:
    static void Show();
    static void Hide();
    static bool isShowing();
    /// Appends the spinner for a screen of this size at `time` seconds (it turns with unscaled time).
    static void Build(UiMesh& mesh, float screenWidth, float screenHeight, float time);
};

}  // namespace engine
