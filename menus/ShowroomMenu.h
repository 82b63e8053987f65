#pragma once
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "menus/GameModePanel.h"
#include "menus/GarageView.h"
#include "menus/Panel.h"
#include "menus/QuickRaceView.h"
#include "menus/TopBar.h"
#include "menus/TrackListView.h"
#include "race/screens/TutorialToast.h"

namespace velmora {


/// The garage's menu frame on "GarageMenu": finds every garage screen once and hands them out, runs the
/// garage-wide click guard and answers Escape. Screens without a class of their own yet are reached as Panels.
class ShowroomMenu : public engine::Component {
    ENGINE_COMPONENT(ShowroomMenu)
public:
    static constexpr float kInvalidateInterval = 0.25f;

    /// True, and the guard restarts, only when more than 0.25 s of frame time passed since the last accepted
    /// click. Shared by the car browsing, race, season paging and track row buttons.
    static bool invalidateEvent();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void applyLocale();
    /// New friends' standings: the track rows show the friends again while the list is on show.
    void onFriendsProgressUpdated();

    TopBar* topBar() const { return _topBar.get(); }
    /// The garage's own toast; the upgrade hint shows it.
    TutorialToast* tutorialToast() const { return _tutorialToast.get(); }
    GameModePanel* gameMode() const { return _gameMode.get(); }
    GarageView* navigationBar() const { return _navigationBar.get(); }
    TrackListView* tracksPanel() const { return _tracksPanel.get(); }
    QuickRaceView* quickRacePanel() const { return _quickRacePanel.get(); }
    Panel* beadsBankPanel() const { return _beadsBankPanel.get(); }
    Panel* beadsBankGratitudePanel() const { return _beadsBankGratitudePanel.get(); }
    Panel* beadsBankInsufficientFundsPanel() const { return _beadsBankInsufficientFundsPanel.get(); }
    Panel* coinsBankPanel() const { return _coinsBankPanel.get(); }
    Panel* coinsBankConfirmationPanel() const { return _coinsBankConfirmationPanel.get(); }
    Panel* coinsBankGratitudePanel() const { return _coinsBankGratitudePanel.get(); }
    Panel* coinsBankInsufficientFundsPanel() const { return _coinsBankInsufficientFundsPanel.get(); }
    Panel* chargePanel() const { return _chargePanel.get(); }
    Panel* multiplayerPanel() const { return _multiplayerPanel.get(); }
    Panel* settingsPanel() const { return _settingsPanel.get(); }
    Panel* sharePanel() const { return _sharePanel.get(); }

private:
    engine::GameObject* object(const std::string& path) const;
    void setActive(const std::string& path, bool value) const;
    template <class T>
    T* find(const std::string& path) const;

    engine::Ref<TopBar> _topBar;
    engine::Ref<TutorialToast> _tutorialToast;
    engine::Ref<GameModePanel> _gameMode;
    engine::Ref<GarageView> _navigationBar;
    engine::Ref<TrackListView> _tracksPanel;
    engine::Ref<QuickRaceView> _quickRacePanel;
    engine::Ref<Panel> _beadsBankPanel;
    engine::Ref<Panel> _beadsBankGratitudePanel;
    engine::Ref<Panel> _beadsBankInsufficientFundsPanel;
    engine::Ref<Panel> _coinsBankPanel;
    engine::Ref<Panel> _coinsBankConfirmationPanel;
    engine::Ref<Panel> _coinsBankGratitudePanel;
    engine::Ref<Panel> _coinsBankInsufficientFundsPanel;
    engine::Ref<Panel> _chargePanel;
    engine::Ref<Panel> _multiplayerPanel;
    engine::Ref<Panel> _settingsPanel;
    engine::Ref<Panel> _sharePanel;

    bool _listensToFriends = false;

    struct RunValues {
        float eventInvalidateInterval = std::numeric_limits<float>::max();
    };
    static inline float& _eventInvalidateInterval = engine::RunState::Part<RunValues>().eventInvalidateInterval;
};

}  // namespace velmora
