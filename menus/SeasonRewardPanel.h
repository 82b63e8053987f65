#pragma once
#include <string>

#include "menus/Panel.h"

namespace velmora {

/// Announces a won season in the daily bonus scene, which has no top bar: it shows and hides itself only.
class SeasonRewardPanel : public Panel {
    ENGINE_COMPONENT(SeasonRewardPanel)
public:
    SeasonRewardPanel();
    SeasonRewardPanel(const SeasonRewardPanel&) = default;

    void close() override;
    /// Does nothing: the panel needs its season.
    void open() override;
    void open(const std::string& seasonName);
    void okButtonClick();
};

}  // namespace velmora
