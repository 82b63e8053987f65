#pragma once
#include "engine/core/Component.h"

namespace velmora {

/// The leaderboard's list page; inviting friends is not offered yet.
class CompetitorPanel : public engine::Component {
    ENGINE_COMPONENT(CompetitorPanel)
public:
    CompetitorPanel();
    CompetitorPanel(const CompetitorPanel&) = default;

    void inviteButtonClick();
};

}  // namespace velmora
