#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "track/ConstructorFactory.h"
#include "track/TrackRandom.h"

namespace velmora {

class RoadElement;

/// The build cursor and the result of one generation, handed from step to step.
struct Rule {
    /// In the cursor frame: x along heading 0, z sideways.
    engine::Vector3 position = engine::Vector3::zero;
    int level = 0;
    /// Degrees.
    float angle = 0.0f;
    int trackLength = 0;
    std::vector<engine::Ref<RoadElement>> trackList;
    int seed = 1;
    std::shared_ptr<ConstructorFactory> factory;

    /// The generation's one source of draws.
    TrackRandom random;
    /// Placing steps taken and allowed in this generation, so a bridge that never comes down still ends.
    int placingSteps = 0;
    int placingLimit = 1024;
    bool placingStopped = false;

    void reset();
};

}  // namespace velmora
