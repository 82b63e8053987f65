/*
 * Publishes the component through a static reference on Awake and picks road surfaces, giving the
 * level's red one whatever the position, or null without a level.
 */
#include "track/RoadController.h"

#include "track/LevelInfo.h"

namespace velmora {

void RoadController::Awake() { _instance = this; }

RoadChanel RoadController::GetRoadChanel(const engine::Color& color) {
    int best = 0;
    float bestValue = 0.0f;
    for (int i = 0; i < 4; ++i) {
        // The strict comparison keeps the earlier channel on a tie: (0.2, 0.7, 0.7, 0) gives
        // Green.
        if (color[i] > bestValue) {
            bestValue = color[i];
            best = i;
        }
    }
    return static_cast<RoadChanel>(best);
}

std::shared_ptr<RoadSurface> RoadController::GetSurfaceByPosition(const engine::Vector3& /*position*/,
                                                                  const LevelInfo* levelInfo) const {
    return levelInfo != nullptr ? levelInfo->redChanelSurface : nullptr;
}

}  // namespace velmora
