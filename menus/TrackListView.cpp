/*
 * Pages through the seasons of a campaign plus a leaderboard page, and starts the race on the
 * chosen track. SetCup() rebuilds the page from the save: it clears the old rows, creates one
 * TrackView per track, may insert a login panel, and unlocks the track the player has reached.
 * PrevCup() and NextCup() move curCup, which also tells the click handler which season a track
 * belongs to. A click on an open track starts a screen fade, and the scene loads only when the
 * fade reports completion, with ShareData carrying the choice between the two steps.
 */
#include "menus/TrackListView.h"

#include <string>

#include "data/CompaingControl.h"
#include "data/Compaing.h"
#include "data/Cup.h"
#include "data/GameSaver.h"
#include "data/Loader.h"
#include "data/Save.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "data/Track.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/CustomEvent.h"
#include "framework/events/Function.h"
#include "framework/locale/LocaleManager.h"
#include "framework/overlay/ScreenOverlay.h"
#include "menus/FacebookView.h"
#include "menus/SeasonLockView.h"
#include "menus/ShowroomMenu.h"
#include "menus/TrackView.h"
#include "race/screens/ElementAccentuator.h"

namespace velmora {

namespace {
void show(engine::GameObject* go, bool value) {
    if (go != nullptr) go->SetActive(value);
}
}  // namespace

TrackListView::TrackListView() {
    RegisterMethod<TrackListView>("PrevCup", &TrackListView::PrevCup);
    RegisterMethod<TrackListView>("NextCup", &TrackListView::NextCup);
}

engine::ScrollRect* TrackListView::scrollRect() {
    // The result is cached once found; while nothing is found, each call searches again.
    if (_scrollRect.get() == nullptr) _scrollRect = GetComponentInChildren<engine::ScrollRect>(true);
    return _scrollRect.get();
}

// Index of the last season in the player's campaign, or in campaign 0 without a save. It marks the
// edge where NextCup() turns to the leaderboard and the page PrevCup() returns to from there.
int TrackListView::lastSeason() const {
    auto save = GameSaver::GameSave();
    auto compaing = CompaingControl::Instance().GetCompaingByNum(save ? save->progressCompaing : 0);
    return static_cast<int>(compaing->cups.size()) - 1;
}

void TrackListView::Start() {
    // The flag keeps a repeated Start() from subscribing the handlers twice, which would turn two
    // pages per click.
    if (!_buttonsBound) {
        if (prevButton.get() != nullptr) prevButton->onClick.Add(this, &TrackListView::PrevCup);
        if (nextButton.get() != nullptr) nextButton->onClick.Add(this, &TrackListView::NextCup);
        _buttonsBound = true;
    }
    auto save = GameSaver::GameSave();
    // The condition covers both tests: the page is 0 when all cups are won or there is no save.
    // This only picks the page; the rows are built by SetCup().
    curCup = CompaingControl::Instance().IsAllCupsWon() || save == nullptr ? 0 : save->progressCup;
}

void TrackListView::clearRows() {
    // _tracksList holds every created object, login panels as well as track rows. The other two
    // lists point at the same objects or their components, so they are only emptied; destroying
    // through them too would hit objects twice.
    for (engine::GameObject* row : _tracksList) engine::Object::Destroy(row);
    _tracksList.clear();
    _additionalPanels.clear();
    _trackViewsList.clear();
}

void TrackListView::SetCup(int n) {
    curCup = n;
    engine::ScrollRect* list = scrollRect();
    show(leaderBoardPanel.get(), false);
    if (seasonLockPanel.get() != nullptr) show(seasonLockPanel->gameObject(), false);
    if (list != nullptr) show(list->gameObject(), true);
    clearRows();

    auto save = GameSaver::GameSave();
    // Without a save the list stays empty: the old rows are already gone and the other panels
    // hidden.
    if (save == nullptr) return;
    const CompaingControl& control = CompaingControl::Instance();
    auto cup = control.GetCupByNum(save->progressCompaing, n);
    if (topPanelText.get() != nullptr) topPanelText->SetText(cobrill::LocaleManager::getString(cup->name, true));

    const bool progressSeason = n == save->progressCup;
    const bool allWon = control.IsAllCupsWon();
    // A season opens when it is won or is the one in progress; any other shows the lock panel in
    // place of the list. Its rows are still built below.
    if (!cup->isWin && !progressSeason) {
        if (list != nullptr) show(list->gameObject(), false);
        if (seasonLockPanel.get() != nullptr) {
            show(seasonLockPanel->gameObject(), true);
            seasonLockPanel->SetSeason(n);
        }
    }

    engine::Transform* content = tracksViewContent.get();
    const bool loggedIn = FacebookView::isLoggedIn();
    for (size_t i = 0; i < cup->tracks.size(); ++i) {
        const int index = static_cast<int>(i);
        // The login panel goes above the track in progress, or above the first track on other
        // seasons and once everything is won. With season 2 and track 3 in progress, it precedes
        // index 3 on season 2 and index 0 on season 1.
        const bool loginHere = (index == 0 && (!progressSeason || allWon)) ||
                               (index == save->progressTrack && progressSeason && !allWon);
        if (!loggedIn && loginHere && facebookViewPrefab != nullptr) {
            engine::GameObject* login = engine::Object::Instantiate(facebookViewPrefab.get(), content);
            _tracksList.push_back(login);
            _additionalPanels.push_back(login);
        }
        if (trackViewPrefab == nullptr) continue;
        engine::GameObject* row = engine::Object::Instantiate(trackViewPrefab.get(), content);
        row->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        auto* view = row->GetComponent<TrackView>();
        if (view == nullptr) {
            engine::Log::Error("TrackListView: the track row template has no TrackView.");
            // The row is in no list yet, so clearRows() could not reach it later; it has to be
            // destroyed here.
            engine::Object::Destroy(row);
            continue;
        }
        view->SetTrack(*cup, cup->tracks[i]);
        // The tint outlasts the asynchronous thumbnail load, since TrackView then sets only the
        // sprite and the active state.
        if (view->thumbnail.get() != nullptr) view->thumbnail->SetColor(cup->tintColor);
        view->OnSelectTrack.Add(this, &TrackListView::OnSelectTrackHandler);
        _tracksList.push_back(row);
        _trackViewsList.push_back(view);
    }
    if (list != nullptr) list->SetVerticalNormalizedPosition(1.0f);

    const int progressTrack = save->progressTrack;
    // Reaching a track unlocks it here, when its season is displayed. The range test protects the
    // index into _trackViewsList, which stays empty without a row template.
    if (progressSeason && !allWon && !control.IsAllCupTracksUnlocked(*cup) && progressTrack >= 0 &&
        progressTrack < static_cast<int>(_trackViewsList.size())) {
        TrackView* row = _trackViewsList[progressTrack];
        if (auto* accent = row->GetComponent<ElementAccentuator>()) accent->delay = 0.0f;
        row->gameObject()->SetActive(true);
        // The new rows need their layout before the scroll position below is set, as that position
        // is relative to the content's height.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(content))
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        // The first three tracks stay at the top position. Beyond them the index comes from
        // _tracksList, because a login panel shifts the rows: with 10 tracks, a login panel and
        // track 4 in progress, the row is entry 5 of 11, giving 1 - 5/10 = 0.5. The size test
        // avoids dividing by zero.
        if (progressTrack > 2 && list != nullptr && _tracksList.size() > 1) {
            int rowIndex = 0;
            for (size_t k = 0; k < _tracksList.size(); ++k)
                if (_tracksList[k] == row->gameObject()) rowIndex = static_cast<int>(k);
            list->SetVerticalNormalizedPosition(1.0f - static_cast<float>(rowIndex) /
                                                           static_cast<float>(_tracksList.size() - 1));
        }
        // Three steps belong together: the row's look, the flag OnSelectTrackHandler() tests on a
        // click, and the saved state.
        row->SetLock(false);
        row->track->isLocked = false;
        GameSaver::SaveTrack(*row->track);
    }
}

// The rows of the season shown before stay in the hidden list until SetCup() clears them.
void TrackListView::showLeaderboard() {
    curCup = kLeaderboardPage;
    show(leaderBoardPanel.get(), true);
    if (engine::ScrollRect* list = scrollRect()) show(list->gameObject(), false);
    if (seasonLockPanel.get() != nullptr) show(seasonLockPanel->gameObject(), false);
    if (topPanelText.get() != nullptr) topPanelText->SetText(cobrill::LocaleManager::getString("leaderboards", true));
}

void TrackListView::PrevCup() {
    if (!ShowroomMenu::invalidateEvent()) return;
    SoundPlayer::instance()->play("ButtonClick");
    // The pages form a ring with the leaderboard between the last season and the first. With three
    // seasons, going back from 0 gives leaderboard, 2, 1, 0. kLeaderboardPage must therefore
    // differ from every season index.
    if (curCup == 0) showLeaderboard();
    else if (curCup == kLeaderboardPage) SetCup(lastSeason());
    else SetCup(curCup - 1);
}

void TrackListView::NextCup() {
    if (!ShowroomMenu::invalidateEvent()) return;
    SoundPlayer::instance()->play("ButtonClick");
    if (curCup == lastSeason()) showLeaderboard();
    else if (curCup == kLeaderboardPage) SetCup(0);
    else SetCup(curCup + 1);
}

void TrackListView::OnSelectTrackHandler(TrackView*, OnSelectTrackArgs args) {
    // TrackView::PressButton() has already passed the click guard, and it reports locked tracks
    // too, so the lock is tested here.
    if (args.track == nullptr || args.track->isLocked) {
        SoundPlayer::instance()->play("ButtonClickDisabled");
        return;
    }
    cobrill::ScreenOverlay* overlay = cobrill::ScreenOverlay::instance();
    // The listener is added before the fade starts, so its completion can't be missed.
    overlay->addEventListener(cobrill::CustomEvent::COMPLETE,
                              cobrill::Function(this, &TrackListView::onScreenFadeStartComplete));
    overlay->fadeIn(kFadeTime, 0.0f, true);
    ShareData::loadedTrack = args.track;
    ShareData::IsGeneratedTrack = false;
    auto season = CompaingControl::Instance().GetCupByNum(0, curCup);
    ShareData::curSeason = season;
    ShareData::aiCheatFactor = season->aiCheatFactor;
    ShareData::roadTintColor = season->RoadTintColor;
    SoundPlayer::instance()->play("ButtonClick");
}

void TrackListView::onScreenFadeStartComplete(cobrill::CustomEvent&) {
    // The fade-in keeps reporting while the screen stays dark: one load only.
    cobrill::ScreenOverlay::instance()->removeEventListener(
        cobrill::CustomEvent::COMPLETE, cobrill::Function(this, &TrackListView::onScreenFadeStartComplete));
    if (ShareData::loadedTrack == nullptr) return;
    Loader::LoadScene(ShareData::loadedTrack->scene_name, Loader::Type::Addressable);
}

ENGINE_REGISTER_COMPONENT(TrackListView) {
    type.field("trackViewPrefab", &TrackListView::trackViewPrefab)
        .field("facebookViewPrefab", &TrackListView::facebookViewPrefab)
        .field("tracksViewContent", &TrackListView::tracksViewContent)
        .field("leaderBoardPanel", &TrackListView::leaderBoardPanel)
        .field("seasonLockPanel", &TrackListView::seasonLockPanel)
        .field("prevButton", &TrackListView::prevButton)
        .field("nextButton", &TrackListView::nextButton)
        .field("topPanelText", &TrackListView::topPanelText);
}

}  // namespace velmora
