#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

/// The visible shape of a pad: whether a camera sees it, and word when no camera does any more.
class HaloShape : public engine::Component {
    ENGINE_COMPONENT(HaloShape)
public:
    engine::Event<> onBecameInvisibleEvent;
    engine::Ref<engine::Renderer> _renderer;

    bool isVisible() const;

    void Awake() override;
    void OnBecameInvisible() override;
};
