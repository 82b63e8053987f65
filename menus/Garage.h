#pragma once
#include <memory>

#include "data/CarSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "menus/GameModePanel.h"

namespace velmora {

/// Keeps the car the garage shows, ties it to the chosen game mode and books purchases.
class Garage : public engine::Component {
    ENGINE_COMPONENT(Garage)
public:
    static constexpr const char* kPlaceholder = "Car_Name";
    static constexpr const char* kFirstCareerCar = "FormulaOne";

    Garage();
    Garage(const Garage&) = default;

    /// Waits for a mode when none is chosen yet; errors are logged and leave the garage unchanged.
    void Init();
    void InitShowroom();
    void SelectCar();
    void Prev();
    void Next();
    void BuyCar();

    std::shared_ptr<CarSlot> garageSlot;
    engine::Ref<GameModePanel> GMPanel;
};

}  // namespace velmora
