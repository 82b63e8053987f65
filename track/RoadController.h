#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/core/RunState.h"
#include "track/RoadChanel.h"
#include "track/RoadSurface.h"

namespace velmora {

class LevelInfo;

/// Surface lookup by colour channel; the race itself takes the red surface for every car.
class RoadController : public engine::Component {
    ENGINE_COMPONENT(RoadController)
public:
    static RoadController* instance() { return _instance.get(); }

    void Awake() override;
    /// The channel of the largest component (first on ties); Red when none is above 0.
    static RoadChanel GetRoadChanel(const engine::Color& color);
    std::shared_ptr<RoadSurface> GetSurfaceByPosition(const engine::Vector3& position, const LevelInfo* levelInfo) const;

private:
    struct RunValues {
        engine::Ref<RoadController> instance;
    };
    static inline engine::Ref<RoadController>& _instance = engine::RunState::Part<RunValues>().instance;
};

}  // namespace velmora
