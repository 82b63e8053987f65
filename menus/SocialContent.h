#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace velmora {

/// Connect and disconnect buttons for the social-network login and for game services; exactly one of each
/// pair shows, by the login state.
class SocialContent : public engine::Component {
    ENGINE_COMPONENT(SocialContent)
public:
    SocialContent();
    SocialContent(const SocialContent&) = default;

    void OnEnable() override;

    void connectFacebookClick();
    void disconnectFacebookClick();
    void connectPlayServicesClick();
    void disconnectPlayServicesClick();
    void updateState();

    engine::Ref<engine::GameObject> _facebookConnectButton;
    engine::Ref<engine::GameObject> _facebookDisconnectButton;
    engine::Ref<engine::GameObject> _playServicesPanel;
    engine::Ref<engine::GameObject> _playServicesConnectButton;
    engine::Ref<engine::GameObject> _playServicesDisconnectButton;
};

}  // namespace velmora
