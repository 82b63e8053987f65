#pragma once
#include <string>

#include "services/snapshots/PaparazzoController.h"

namespace velmora {

/// The garage's snapshot rig: the chosen camera's share card carries the caption.
class ShowroomPaparazzoController : public PaparazzoController {
    ENGINE_COMPONENT(ShowroomPaparazzoController)
public:
    void activate(const std::string& caption, const std::string& text, bool isGeneratedTrack) override;
};

}  // namespace velmora
