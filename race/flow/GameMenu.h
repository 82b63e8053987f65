#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace velmora {

/// The registry of the race screens, on the level's child "GameMenu": every race screen reaches the others
/// through the race level's gameMenu.
class GameMenu : public engine::Component {
    ENGINE_COMPONENT(GameMenu)
public:
    /// The snapshot controller's template.
    std::shared_ptr<engine::GameObject> paparazzoPrefab;
    std::shared_ptr<engine::GameObject> _adViewPrefab;
    engine::Ref<engine::GameObject> _paparazzo;
    engine::Ref<engine::GameObject> _tutorialToast;
    engine::Ref<engine::GameObject> _notificationToast;
    engine::Ref<engine::GameObject> _pausePanel;
    engine::Ref<engine::GameObject> _resultBanner;
    engine::Ref<engine::GameObject> _resultProfit;
    engine::Ref<engine::GameObject> _resultTable;

    engine::GameObject* paparazzo() const { return _paparazzo.get(); }
    engine::GameObject* tutorialToast() const { return _tutorialToast.get(); }
    engine::GameObject* notificationToast() const { return _notificationToast.get(); }
    engine::GameObject* pausePanel() const { return _pausePanel.get(); }
    engine::GameObject* resultBanner() const { return _resultBanner.get(); }
    engine::GameObject* resultProfit() const { return _resultProfit.get(); }
    engine::GameObject* resultTable() const { return _resultTable.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The pause panel steps aside while a tutorial toast shows.
    void onTutorialShow();
    void onTutorialHide();
};

}  // namespace velmora
