/*
 * Links the theme carousel to the start of a generated race. Each selection change reaches
 * onListChange, which stores the theme and updates the start button and the title.
 * StartGeneratedTrack writes the track and then the opponents to the hand-over, and starts the
 * fade. When the fade reports completion, the scene is loaded from the track in ShareData, not
 * from the selected theme, so the hand-over must be complete before the fade begins.
 */
#include "menus/QuickRaceView.h"

#include "data/Loader.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "data/Track.h"
#include "engine/content/ComponentRegistration.h"
#include "framework/events/CustomEvent.h"
#include "framework/events/Function.h"
#include "framework/locale/LocaleManager.h"
#include "framework/overlay/ScreenOverlay.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"
#include "race/flow/LevelRace.h"
#include "race/flow/QuickRaceHandOver.h"

namespace velmora {

QuickRaceView::QuickRaceView() {
    RegisterMethod<QuickRaceView>("nextButtonClick", &QuickRaceView::nextButtonClick);
    RegisterMethod<QuickRaceView>("prevButtonClick", &QuickRaceView::prevButtonClick);
    RegisterMethod<QuickRaceView>("StartGeneratedTrack", &QuickRaceView::StartGeneratedTrack);
}

QuickRaceView::QuickRaceView(const QuickRaceView& other)
    : Panel(other), _quickRaceList(other._quickRaceList), _startButton(other._startButton),
      selectedTheme(other.selectedTheme) {}

void QuickRaceView::Awake() {
    // OnDestroy removes the same object and method pair; without that the list would keep a
    // destroyed page as its listener.
    if (QuickRaceListView* list = _quickRaceList.get()) list->onChange.Add(this, &QuickRaceView::onListChange);
}

void QuickRaceView::OnDestroy() {
    if (QuickRaceListView* list = _quickRaceList.get()) list->onChange.Remove(this, &QuickRaceView::onListChange);
}

// Reopening the page raises no selection change, so the title and the start button are refreshed
// here from the tile that is still selected.
void QuickRaceView::open() {
    Panel::open();
    // The carousel selects its first tile only before its first frame, after the first opening.
    if (QuickRaceListView* list = _quickRaceList.get(); list != nullptr && list->selectedItem() != nullptr) onListChange();
}

void QuickRaceView::onListChange() {
    QuickRaceListView* list = _quickRaceList.get();
    QuickRaceItemRenderer* item = list != nullptr ? list->selectedItem() : nullptr;
    if (item == nullptr) return;
    // A closed theme is stored and shown in the title too; its availability affects only the start
    // button.
    selectedTheme = item->seasonName();
    if (engine::Button* start = _startButton.get()) start->SetInteractable(item->isAvailable());
    if (TopBar* bar = showroomMenu()->topBar()) bar->setTitle(cobrill::LocaleManager::getString(selectedTheme, true));
}

void QuickRaceView::nextButtonClick() {
    // At either end of the list the selection stays put, yet the click sound still plays.
    if (QuickRaceListView* list = _quickRaceList.get()) list->selectNext();
    SoundPlayer::instance()->play("ButtonClick");
}

void QuickRaceView::prevButtonClick() {
    if (QuickRaceListView* list = _quickRaceList.get()) list->selectPrev();
    SoundPlayer::instance()->play("ButtonClick");
}

void QuickRaceView::StartGeneratedTrack() {
    // Without the theme's record (logged) no race starts and the panel stays open.
    if (!GenerateTrack() || !GenerateOpponents()) return;
    cobrill::ScreenOverlay* overlay = cobrill::ScreenOverlay::instance();
    // The listener is added before the fade starts, so that its completion cannot be missed.
    overlay->addEventListener(cobrill::CustomEvent::COMPLETE,
                              cobrill::Function(this, &QuickRaceView::onScreenFadeStartComplete));
    overlay->fadeIn(kFadeTime, 0.0f, true);
    SoundPlayer::instance()->play("ButtonClick");
}

// Removal works with a newly built Function because it names the same object and method as the one
// added in StartGeneratedTrack.
void QuickRaceView::onScreenFadeStartComplete(cobrill::CustomEvent&) {
    // The fade-in keeps reporting while the screen stays dark: one load only.
    cobrill::ScreenOverlay::instance()->removeEventListener(
        cobrill::CustomEvent::COMPLETE, cobrill::Function(this, &QuickRaceView::onScreenFadeStartComplete));
    if (ShareData::loadedTrack == nullptr) return;
    Loader::LoadScene(ShareData::loadedTrack->scene_name, Loader::Type::Addressable);
}

bool QuickRaceView::GenerateTrack() { return GenerateTrack(selectedTheme); }

// Leaves selectedTheme as it is, unlike PrepareRace, which replaces it.
bool QuickRaceView::GenerateTrack(const std::string& theme) { return QuickRaceHandOver::WriteTrack(theme); }

int QuickRaceView::PlayerUpgradeLevel(const CarSlot& carSlot) { return QuickRaceHandOver::PlayerUpgradeLevel(carSlot); }

std::shared_ptr<Spawn> QuickRaceView::MakeOpponent(const CarSlot& carSlot, int offset) {
    return QuickRaceHandOver::MakeOpponent(carSlot, offset);
}

std::vector<int> QuickRaceView::GenerateOpponents(int quantity) { return LevelRace::GenerateOpponents(quantity); }

bool QuickRaceView::GenerateOpponents() { return QuickRaceHandOver::WriteOpponents(); }

// Does the data part of Start without fade, sound or scene load. The opponents are written only
// after the track succeeds, since they go on that track; on failure selectedTheme still holds the
// new theme.
bool QuickRaceView::PrepareRace(const std::string& theme) {
    selectedTheme = theme;
    return GenerateTrack() && GenerateOpponents();
}

ENGINE_REGISTER_COMPONENT(QuickRaceView) {
    type.base<Panel>()
        .field("_quickRaceList", &QuickRaceView::_quickRaceList)
        .field("_startButton", &QuickRaceView::_startButton);
}

}  // namespace velmora
