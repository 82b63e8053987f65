#pragma once

namespace velmora {

/// Makes the social-network components usable in scene files; called once at start-up.
class SocialNetworkContent {
public:
    static void Register();
};

}  // namespace velmora
