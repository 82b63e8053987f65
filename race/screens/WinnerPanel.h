#pragma once
#include "engine/core/Component.h"

/// A share button's click sound where no share action is bound.
class WinnerPanel : public engine::Component {
    ENGINE_COMPONENT(WinnerPanel)
public:
    WinnerPanel();
    WinnerPanel(const WinnerPanel& other);

    void shareButtonClick();
};
