#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// One line of the rewards page: label, description and a coin amount that counts up to its target over 4 s,
/// with a bounce and a white flash when the line appears.
class ResultItemRenderer : public engine::Component {
    ENGINE_COMPONENT(ResultItemRenderer)
public:
    static constexpr float kCountSpeed = 0.25f;
    static constexpr float kFlashFade = 2.0f;

    engine::Ref<engine::Transform> _contentTransform;
    engine::Ref<engine::Transform> _activeTransform;
    engine::Ref<engine::Image> _activeImage;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _descText;
    engine::Ref<engine::Text> _valueText;
    /// -1 = no count running.
    float _coinsLerp = -1.0f;
    float _coinsThreshold = 0.0f;
    /// The amount shown.
    float _coins = 0.0f;
    float _elasticity = 0.65f;
    float _strength = 0.1f;
    float _py = 0.0f;
    float _desireScale = 1.0f;

    void setLabel(const std::string& value);
    void setDescription(const std::string& value);
    /// Counts from the amount shown to `value`.
    void setCoins(int value);
    void setTextColor(const engine::Color& value);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void setYScale(float y);
};
