/*
 * Shows a car's weight as a two-segment bar: a coloured share and a transparent rest that together
 * make 1. Each SetWeight call rebuilds both segments, so it can be repeated for another car.
 */
#include "menus/WeightPanel.h"

#include <algorithm>

#include "data/GlobalSettings.h"
#include "engine/content/ComponentRegistration.h"
#include "framework/locale/LocaleManager.h"

namespace velmora {

void WeightPanel::Start() { applyLocale(); }

void WeightPanel::SetWeight(float w) {
    _bar.clear(upgaragePoints);
    // A car heavier than the scale fills the bar; it never runs past its end.
    const float share = std::clamp(w / GlobalSettings::CAR_MAX_WEIGHT, 0.0f, 1.0f);
    // Half the maximum weight gives 0.5 and 0.5; 1.2 times the maximum is cut to 1, leaving a rest
    // of 0.
    weight = share;
    fss = 1.0f - share;
    _bar.add(upgaragePoints, progressBar.get(), upgaragePoint.get(), share, color);
    _bar.add(upgaragePoints, progressBar.get(), upgaragePoint.get(), fss, UpgradeBar::kFree);
}

void WeightPanel::applyLocale() {
    // An empty label leaves the title's present text alone.
    if (panelName.get() != nullptr && !label.empty()) panelName->SetText(cobrill::LocaleManager::getString(label, true));
}

ENGINE_REGISTER_COMPONENT(WeightPanel) {
    type.field("color", &WeightPanel::color)
        .field("label", &WeightPanel::label)
        .field("panelName", &WeightPanel::panelName)
        .field("progressBar", &WeightPanel::progressBar)
        .field("upgaragePoint", &WeightPanel::upgaragePoint);
}

}  // namespace velmora
