#pragma once
#include "race/hazards/DestructibleObstacle.h"

/// A trackside snowman that hops in place until a car knocks it apart.
class SnowmanController : public DestructibleObstacle {
    ENGINE_COMPONENT(SnowmanController)
public:
    void Start() override;
    void Update() override;
};
