/*
 * Turns the carousel's selection into a ready race in ShareData and then loads its scene.
 * onListChange keeps selectedTheme in step with the carousel, and the track and opponent
 * generators build the race from it. GenerateTrack must run before GenerateOpponents, because the
 * opponents are added to the track it stores in ShareData::loadedTrack. StartGeneratedTrack runs
 * both, then waits for the overlay's fade to complete before the loader is called.
 */
#include "menus/QuickRaceView.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "data/CarManager.h"
#include "data/CarSlot.h"
#include "data/CompaingControl.h"
#include "data/DataManager.h"
#include "data/EnumCar.h"
#include "data/Loader.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "data/Spawn.h"
#include "data/Track.h"
#include "engine/core/Log.h"
#include "framework/events/CustomEvent.h"
#include "framework/events/Function.h"
#include "framework/locale/LocaleManager.h"
#include "framework/overlay/ScreenOverlay.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"
#include "race/flow/LevelRace.h"

namespace velmora {

namespace {
// Share of an upgrade ladder already climbed: level 2 of 5 gives 0.4. A ladder without steps
// counts as 0, which avoids dividing by zero.
float LadderFraction(int level, size_t ladder) {
    return ladder == 0 ? 0.0f : static_cast<float>(level) / static_cast<float>(ladder);
}
}  // namespace

// The handlers are registered under these strings, so a lookup by name depends on them staying the
// same.
QuickRaceView::QuickRaceView() {
    RegisterMethod<QuickRaceView>("nextButtonClick", &QuickRaceView::nextButtonClick);
    RegisterMethod<QuickRaceView>("prevButtonClick", &QuickRaceView::prevButtonClick);
    RegisterMethod<QuickRaceView>("StartGeneratedTrack", &QuickRaceView::StartGeneratedTrack);
}

QuickRaceView::QuickRaceView(const QuickRaceView& other)
    : Panel(other), _quickRaceList(other._quickRaceList), _startButton(other._startButton),
      selectedTheme(other.selectedTheme) {}

void QuickRaceView::Awake() {
    if (QuickRaceListView* list = _quickRaceList.get()) list->onChange.Add(this, &QuickRaceView::onListChange);
}

// Undoes the subscription made in Awake with the same object and method pair, so the carousel does
// not call a destroyed view.
void QuickRaceView::OnDestroy() {
    if (QuickRaceListView* list = _quickRaceList.get()) list->onChange.Remove(this, &QuickRaceView::onListChange);
}

void QuickRaceView::open() {
    Panel::open();
    // The carousel selects its first tile only before its first frame, after the first opening.
    if (QuickRaceListView* list = _quickRaceList.get(); list != nullptr && list->selectedItem() != nullptr) onListChange();
}

// A locked theme still becomes selectedTheme and still names the title; only the start button's
// state tells it apart. Without a selected tile the previous theme, button and title stay as they
// are.
void QuickRaceView::onListChange() {
    QuickRaceListView* list = _quickRaceList.get();
    QuickRaceItemRenderer* item = list != nullptr ? list->selectedItem() : nullptr;
    if (item == nullptr) return;
    selectedTheme = item->seasonName();
    if (engine::Button* start = _startButton.get()) start->SetInteractable(item->isAvailable());
    if (TopBar* bar = showroomMenu()->topBar()) bar->setTitle(cobrill::LocaleManager::getString(selectedTheme, true));
}

void QuickRaceView::nextButtonClick() {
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
    // Subscribed before the fade begins, so its completion cannot be missed.
    overlay->addEventListener(cobrill::CustomEvent::COMPLETE,
                              cobrill::Function(this, &QuickRaceView::onScreenFadeStartComplete));
    overlay->fadeIn(kFadeTime, 0.0f, true);
    SoundPlayer::instance()->play("ButtonClick");
}

void QuickRaceView::onScreenFadeStartComplete(cobrill::CustomEvent&) {
    // The fade-in keeps reporting while the screen stays dark: one load only.
    cobrill::ScreenOverlay::instance()->removeEventListener(
        cobrill::CustomEvent::COMPLETE, cobrill::Function(this, &QuickRaceView::onScreenFadeStartComplete));
    if (ShareData::loadedTrack == nullptr) return;
    // scene_name holds the theme name that GenerateTrack stored, so the theme doubles as the
    // scene's key.
    Loader::LoadScene(ShareData::loadedTrack->scene_name, Loader::Type::Addressable);
}

bool QuickRaceView::GenerateTrack() { return GenerateTrack(selectedTheme); }

// Both lookups that can fail, the theme's record and the season, come before the first write to
// ShareData. Keep that order: a failure must leave the earlier race data as it was.
bool QuickRaceView::GenerateTrack(const std::string& theme) {
    const std::vector<QuikeRaceData> themes = DataManager::GetQuikeRaceData();
    const auto record = std::find_if(themes.begin(), themes.end(), [&](const QuikeRaceData& q) { return q.Name == theme; });
    if (record == themes.end()) {
        engine::Log::Error("QuickRaceView: the campaign data has no quick-race theme '" + theme + "'.");
        return false;
    }
    std::shared_ptr<Cup> season;
    try {
        // The season is the one at 0, 0 whichever theme is chosen. A thrown lookup is logged and
        // turned into false.
        season = CompaingControl::Instance().GetCupByNum(0, 0);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("QuickRaceView: no first season for the quick race: ") + e.what());
        return false;
    }

    // A new Track is made for each call, so laps, prize and names are not written into a track
    // built earlier.
    auto track = std::make_shared<Track>();
    track->lapsCount = 1;
    track->scene_name = theme;
    track->name = theme;
    track->cashPrize = record->СashPrize;
    ShareData::loadedTrack = track;
    ShareData::IsGeneratedTrack = true;
    ShareData::Seed = -1;  // the race level draws one
    ShareData::curSeason = season;
    ShareData::aiCheatFactor = record->AiCheatFactor;
    ShareData::roadTintColor = record->RoadTintColor;
    return true;
}

// With ladders at 2 of 5, 3 of 5 and 5 of 5 the mean is about 0.667, which gives level 7. Ties go
// to the even number: a mean of 0.25 is 2.5 and becomes 2, while 0.75 is 7.5 and becomes 8.
int QuickRaceView::PlayerUpgradeLevel(const CarSlot& carSlot) {
    const float mean = (LadderFraction(carSlot.curHandlingUpgardePoint, carSlot.handlingUpgrades.size()) +
                        LadderFraction(carSlot.curAccelerationUpgardePoint, carSlot.accelerationUpgrades.size()) +
                        LadderFraction(carSlot.curSpeedUpgradePoint, carSlot.speedUpgrades.size())) /
                       3.0f;
    return static_cast<int>(std::nearbyint(mean * 10.0f));
}

std::shared_ptr<Spawn> QuickRaceView::MakeOpponent(const CarSlot& carSlot, int offset) {
    CarManager& cars = CarManager::Instance();
    std::string car = carSlot.name;
    // At most one of the two loops runs. An offset of 2 asks for a better car twice, -2 asks for a
    // worse one twice, and 0 keeps the player's own model.
    for (int k = 0; k < offset; ++k) car = cars.GetBetterCar(car);
    for (int k = 0; k > offset; --k) car = cars.GetWorseCar(car);

    auto spawn = std::make_shared<Spawn>();
    // For a name that matches no car kind, spawnCar is left as Spawn's constructor set it, and the
    // opponent is still created.
    if (const auto kind = EnumCarFromName(car)) {
        spawn->spawnCar = *kind;
    } else {
        engine::Log::Error("QuickRaceView: '" + car + "' is not a car kind; the opponent races the default car.");
    }
    // The clamp matters near the ends: player level 9 with offset 2 gives 11, held at 10, and
    // level 1 with offset -2 gives -1, raised to 0.
    spawn->upgradeLvl = std::clamp(offset + PlayerUpgradeLevel(carSlot), 0, kMaxUpgradeLvl);
    spawn->aiDifficult = 1.0f;
    return spawn;
}

std::vector<int> QuickRaceView::GenerateOpponents(int quantity) { return LevelRace::GenerateOpponents(quantity); }

// Fills the track already held by ShareData::loadedTrack; the local pointer shares that object, so
// nothing has to be stored back. The car and track checks come before the first change to the
// track.
bool QuickRaceView::GenerateOpponents() {
    const std::shared_ptr<Track> track = ShareData::loadedTrack;
    if (!track) {
        engine::Log::Error("QuickRaceView: no track written to add opponents to.");
        return false;
    }
    CarManager& cars = CarManager::Instance();
    // The owned slot is tried first because it is the player's own; the catalogue's slot is the
    // fallback.
    std::shared_ptr<CarSlot> player = cars.FindPlayerCarSlotByCarName(ShareData::curPlayerCar);
    if (!player) {
        engine::Log::Warning("QuickRaceView: the player does not own '" + ShareData::curPlayerCar +
                             "'; the opponents are matched to the catalogue's car.");
        player = cars.FindCarSlotByCarName(ShareData::curPlayerCar);
    }
    if (!player) {
        engine::Log::Error("QuickRaceView: no car '" + ShareData::curPlayerCar + "' to match the opponents to.");
        return false;
    }
    // Cleared first, so a repeated call replaces the opponents instead of adding five more.
    track->spawns.clear();
    // One opponent per offset, strongest offset first. The number of offsets matches
    // kOpponentCount, which sets how many name numbers are drawn below.
    for (int offset : {2, 1, 0, -1, -2}) track->spawns.push_back(MakeOpponent(*player, offset));
    track->opponents = GenerateOpponents(kOpponentCount);
    return true;
}

// selectedTheme is set first because the GenerateTrack overload without arguments reads it. A
// failed track skips the opponents, and neither the fade nor the scene load is started here.
bool QuickRaceView::PrepareRace(const std::string& theme) {
    selectedTheme = theme;
    return GenerateTrack() && GenerateOpponents();
}

}  // namespace velmora
