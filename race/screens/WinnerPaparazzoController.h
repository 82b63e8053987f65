#pragma once
#include <string>
#include <vector>

#include "services/snapshots/PaparazzoController.h"

class WinnerPreviewItemRenderer;

/// The race's snapshot rig: the picture shows what the player saw at the finish, with a small results table
/// ("ShareMenu/SafeFrame/Table" of the chosen camera) in front of it.
class WinnerPaparazzoController : public velmora::PaparazzoController {
    ENGINE_COMPONENT(WinnerPaparazzoController)
public:
    static constexpr int kTableRows = 5;

    WinnerPaparazzoController();
    WinnerPaparazzoController(const WinnerPaparazzoController& other);

    void activate(const std::string& caption, const std::string& text, bool isGeneratedTrack) override;

    /// The table rows of the chosen camera, in child order.
    std::vector<WinnerPreviewItemRenderer*> tableRows() const;

private:
    void registerMethods();
    /// The by-name form the race screens use: caption, text and "True"/"False" on separate lines.
    void activateByName(const std::string& packed);
    void fillTable(bool isGeneratedTrack);
};
