#pragma once
#include <memory>

#include "race/boosters/BoosterController.h"

/// The repair pad: 10 cubes back, at most once a second per car; it never runs out.
class BoosterRepairController : public BoosterController {
    ENGINE_COMPONENT(BoosterRepairController)
public:
    std::shared_ptr<engine::Material> _iconMaterial;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
