#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Sizes its own rectangle to what its content asks for (a layout group's totals, a text's size).
class ContentSizeFitter : public Component {
    ENGINE_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    ContentSizeFitter();
    ContentSizeFitter(const ContentSizeFitter& other);
    ~ContentSizeFitter() override;

    void SetLayout(int axis);
};

}  // namespace engine
