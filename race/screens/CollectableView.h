#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

#include "race/flow/RaceManager.h"

/// The cap counter: slides in on each collected cap and out again a little later.
class CollectableView : public engine::Component {
    ENGINE_COMPONENT(CollectableView)
public:
    static constexpr float kShowTime = 2.0f;
    /// The last cap stays up longer.
    static constexpr float kShowTimeAll = 3.0f;

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Animator> textAnim;
    engine::Ref<RaceManager> raceManager;
    engine::Ref<engine::Animator> animator;
    /// Engine time at which the counter hides.
    float _hiddenTime = 0.0f;
    bool _isHidden = true;

    void Start() override;
    void Update() override;
    void OnCollectItemHandler(int collected, int total);

private:
    void setShown(bool value);
};
