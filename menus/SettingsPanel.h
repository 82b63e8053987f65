#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "menus/Panel.h"

namespace velmora {

/// The garage's settings: a row of tab toggles over a stack of pages that share their names.
class SettingsPanel : public Panel {
    ENGINE_COMPONENT(SettingsPanel)
public:
    SettingsPanel();
    SettingsPanel(const SettingsPanel&) = default;

    void Awake() override;
    void Start() override;
    void open() override;
    void applyLocale() override;

    /// Shows the page of the first tab that is on; none when no tab is on.
    void tabButtonClick();

private:
    engine::Ref<engine::Transform> _tabsTransform;
    engine::Ref<engine::Transform> _contentsTransform;
};

}  // namespace velmora
