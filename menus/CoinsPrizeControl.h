#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace velmora {

/// The coin-amount bubble of a coin prize on the wheel; it keeps its face to the camera.
class CoinsPrizeControl : public engine::Component {
    ENGINE_COMPONENT(CoinsPrizeControl)
public:
    void Start() override;
    void Update() override;

    /// Hides the bubble (the wheel calls it when a spin ends).
    void Hide();

    /// The amount shown; 0 when the text is not a number.
    int CoinsCount() const;
    void SetCoinsCount(int value);

    engine::Ref<engine::Transform> BubbleTransfrom;
    /// A 3D text (TextMesh); held as its base so that this header stays clear of the UI text types.
    engine::Ref<engine::Component> coinsCount;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace velmora
