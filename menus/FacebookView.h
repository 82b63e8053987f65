#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace velmora {

/// The login row of the career track list.
class FacebookView : public engine::Component {
    ENGINE_COMPONENT(FacebookView)
public:
    /// Whether the player is logged in to the social network.
    static bool isLoggedIn();

    void Start() override;
    void onPressButton();
    void loginCompleteCallback();

    engine::Ref<engine::Button> button;
};

}  // namespace velmora
