#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "menus/Panel.h"

namespace velmora {

/// Thanks the player for a pack: its picture, the gain, the new balance and a burst of particles that grows
/// with the amount.
class BankGratitudePanel : public Panel {
    ENGINE_COMPONENT(BankGratitudePanel)
public:
    static constexpr float kMinEmission = 32.0f;
    static constexpr float kMaxEmission = 128.0f;

    BankGratitudePanel();
    BankGratitudePanel(const BankGratitudePanel&) = default;

    using Panel::open;
    void open(const std::string& itemName, int balance, int amount);
    void okButtonClick();

    /// Particles per second for a pack of that amount.
    float emissionRate(int amount) const;

    engine::Ref<engine::ParticleSystem> _particles;
    int _minAmount = 1;
    int _maxAmount = 100;
    std::string balanceStringId;
    std::string purchaseStringId;
};

}  // namespace velmora
