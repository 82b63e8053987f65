#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "menus/UpgaragePointVis.h"
#include "menus/UpgradeBar.h"

namespace velmora {

/// The car view's weight bar: the model's weight as a share of the heaviest car's.
class WeightPanel : public engine::Component {
    ENGINE_COMPONENT(WeightPanel)
public:
    void Start() override;
    void SetWeight(float weight);
    void applyLocale();

    engine::Color color{0.9f, 0.5f, 0.2f, 1.0f};
    /// Text key of the title.
    std::string label;
    engine::Ref<engine::Text> panelName;
    engine::Ref<engine::Transform> progressBar;
    engine::Ref<UpgaragePointVis> upgaragePoint;
    std::vector<UpgaragePointVis*> upgaragePoints;
    float fss = 1.0f;
    float weight = 0.0f;

private:
    UpgradeBar _bar;
};

}  // namespace velmora
