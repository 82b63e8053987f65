#pragma once
#include <string>

#include "engine/core/Component.h"

namespace velmora {

/// A speech bubble that pops open with an amount or a text on an overshooting spring.
class DailyBonusBabbleMenu : public engine::Component {
    ENGINE_COMPONENT(DailyBonusBabbleMenu)
public:
    void Start() override;
    void Update() override;

    void open(float delay, int amount);
    void open(float delay, const std::string& message);

    float _elasticity = 0.8f;
    float _strength = 0.1f;
    float _desireScale = 0.025f;
    float _px = 0.0f;
    float _delay = 0.0f;

private:
    /// An open before the first frame (the bubble starts inactive, so open activates it) keeps its size.
    bool _opened = false;
};

}  // namespace velmora
