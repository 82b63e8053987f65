#pragma once
#include "race/vehicles/DestructibleVehicle.h"

/// A flying saucer's cube body: it hovers up and down on the scene clock.
class FlyingSaucerController : public DestructibleVehicle {
    ENGINE_COMPONENT(FlyingSaucerController)
public:
    void Update() override;
};
