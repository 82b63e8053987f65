#pragma once
#include <memory>

#include "data/Track.h"

/// Sent by a track view when it is pressed.
struct OnSelectTrackArgs {
    std::shared_ptr<Track> track;
};
