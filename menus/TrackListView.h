/*
 * Holds the state of the paged list: curCup tells which page is showing, and three vectors keep
 * the objects created for a season. The vectors are refilled together by SetCup and hold raw
 * pointers, so anything taken from them is stale after the next SetCup.
 */
#pragma once
#include <memory>
#include <vector>

#include "data/OnSelectTrackArgs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/Panel.h"
#include "menus/SeasonLockView.h"

namespace cobrill {
class CustomEvent;
}

namespace velmora {

class TrackView;

/// The career track list: one page per season, plus the friends' leaderboard page before the first and after
/// the last. Choosing an unlocked track hands the race set-up over and loads its scene through the loader.
class TrackListView : public Panel {
    ENGINE_COMPONENT(TrackListView)
public:
    static constexpr float kFadeTime = 0.35f;
    // Lies outside the season indices, which start at 0, so curCup can hold either kind of page.
    static constexpr int kLeaderboardPage = -1;

    TrackListView();
    TrackListView(const TrackListView&) = default;

    void Start() override;
    void SetCup(int n);
    void PrevCup();
    void NextCup();
    void OnSelectTrackHandler(TrackView* sender, OnSelectTrackArgs args);
    void onScreenFadeStartComplete(cobrill::CustomEvent& event);

    const std::vector<TrackView*>& TrackViews() const { return _trackViewsList; }
    const std::vector<engine::GameObject*>& tracksList() const { return _tracksList; }
    const std::vector<engine::GameObject*>& additionalPanels() const { return _additionalPanels; }
    // A season index or kLeaderboardPage.
    int curCup = 0;

    std::shared_ptr<engine::GameObject> trackViewPrefab;
    std::shared_ptr<engine::GameObject> facebookViewPrefab;
    engine::Ref<engine::Transform> tracksViewContent;
    engine::Ref<engine::GameObject> leaderBoardPanel;
    engine::Ref<SeasonLockView> seasonLockPanel;
    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> topPanelText;

    engine::ScrollRect* scrollRect();

private:
    void showLeaderboard();
    void clearRows();
    int lastSeason() const;

    // Login and track rows together, in the order they were created.
    std::vector<engine::GameObject*> _tracksList;
    // The login rows only; each is also in _tracksList.
    std::vector<engine::GameObject*> _additionalPanels;
    // Track rows only, so positions here can differ from those in _tracksList.
    std::vector<TrackView*> _trackViewsList;
    engine::Ref<engine::ScrollRect> _scrollRect;
    // Set once Start has attached the button handlers.
    bool _buttonsBound = false;
};

}  // namespace velmora
