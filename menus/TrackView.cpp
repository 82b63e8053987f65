/*
 * Fills one row of the track list from a Track and passes its clicks on. SetTrack() does the whole
 * setup, ending with the lock and the friend badge, while the thumbnail arrives later through an
 * asynchronous load. PressButton() raises OnSelectTrack with the row and its track; whether the
 * track may be played is decided by the listener.
 */
#include "menus/TrackView.h"

#include <string>

#include "data/CompaingControl.h"
#include "data/Cup.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/locale/LocaleManager.h"
#include "framework/utils/NumberFormatter.h"
#include "menus/FacebookView.h"
#include "menus/ShowroomMenu.h"
#include "services/social/FBDataManager.h"

namespace velmora {

namespace {
void light(engine::Image* medal, bool lit) {
    if (medal != nullptr) medal->SetColor(lit ? engine::Color::white : TrackView::kUnlit);
}
}  // namespace

void TrackView::SetTrack(const Cup& season, std::shared_ptr<Track> value) {
    // The button is subscribed once, however often the row is given a track; a second subscription
    // would raise OnSelectTrack twice per click.
    if (button.get() != nullptr && !_bound) {
        button->onClick.Add(this, &TrackView::PressButton);
        _bound = true;
    }
    track = std::move(value);
    if (track == nullptr) return;
    if (engine::Image* thumb = thumbnail.get()) {
        // The image stays hidden until its sprite arrives, so the template's picture is not shown
        // meanwhile. The callback holds a Ref and tests it again, because the list may destroy the
        // row before the load ends.
        thumb->gameObject()->SetActive(false);
        engine::Ref<engine::Image> target = thumb;
        AssetsHelper::LoadAssetAsync<engine::Sprite>(
            track->thumbnailKey(season.name),
            [target](std::shared_ptr<engine::Sprite> sprite) {
                if (engine::Image* image = target.get()) {
                    image->SetSprite(std::move(sprite));
                    image->gameObject()->SetActive(true);
                }
            },
            this);
    }
    if (trackName.get() != nullptr) trackName->SetText(cobrill::LocaleManager::getString(track->name, true));
    if (prize.get() != nullptr) prize->SetText(cobrill::NumberFormatter::format(static_cast<std::int64_t>(track->cashPrize)));
    if (laps.get() != nullptr) laps->SetText(std::to_string(track->lapsCount));

    const int place = track->finishPosition;
    // Medals add up: place 1 lights all three, place 2 silver and bronze, place 3 bronze alone.
    // Place 0 or 4 lights none, which is why bronze also needs the lower bound.
    light(gold.get(), place == 1);
    light(silver.get(), place == 1 || place == 2);
    light(bronze.get(), place >= 1 && place <= 3);
    if (engine::Image* icon = collection.get()) {
        icon->SetColor(track->collectAllItems ? engine::Color::white : kUnlit);
        icon->gameObject()->SetActive(track->name != kTutorialTrack);
    }
    if (track->isLocked) SetLock(true);
    UpdateSocialState();
}

void TrackView::setChild(const char* name, bool value) {
    if (engine::Transform* t = engine::ChildLookup::Find(*this, name)) t->gameObject()->SetActive(value);
}

// Changes only the look, swapping the lock for the medals, prize and laps. track->isLocked is
// untouched, so a caller that unlocks a track has to set it as well, as TrackListView::SetCup()
// does.
void TrackView::SetLock(bool locked) {
    setChild("Lock", locked);
    for (const char* name : {"Cups", "PrizeVal", "LapsVal"}) setChild(name, !locked);
}

void TrackView::PressButton() {
    if (!ShowroomMenu::invalidateEvent()) return;
    OnSelectTrack.Invoke(this, OnSelectTrackArgs{track});
}

void TrackView::UpdateSocialState() {
    // Hidden first, so each early return below leaves no badge from an earlier track. It is shown
    // again only at the end, after the picture and name are set.
    if (avatar.get() != nullptr) avatar->SetActive(false);
    // The badge needs the friends' progress, which only a logged-in player has.
    if (!FacebookView::isLoggedIn() || track == nullptr) return;
    // Friends' progress counts tracks in campaign order from 1, found by scene name.
    int number = 0;
    // The lookup also fills number, which the friends' query below takes as its key.
    if (CompaingControl::Instance().GetTrackByName(track->scene_name, number) == nullptr) return;
    const FBDataManager& social = FBDataManager::instance();
    const auto progress = social.getUserDataByProgress(number);
    if (!progress) return;
    const auto user = social.getUserByIdentifier(progress->id);
    if (!user) return;
    if (engine::RawImage* picture = userAvatar.get()) picture->texture = user->texture();
    if (engine::Text* name = userName.get()) name->SetText(user->firstName());
    if (avatar.get() != nullptr) avatar->SetActive(true);
}

// The child names must match the strings SetLock() passes to setChild(), which does nothing when a
// child isn't found.
ENGINE_REGISTER_COMPONENT(TrackView) {
    type.field("thumbnail", &TrackView::thumbnail)
        .field("gold", &TrackView::gold)
        .field("silver", &TrackView::silver)
        .field("bronze", &TrackView::bronze)
        .field("collection", &TrackView::collection)
        .field("trackName", &TrackView::trackName)
        .field("prize", &TrackView::prize)
        .field("laps", &TrackView::laps)
        .field("avatar", &TrackView::avatar)
        .field("userAvatar", &TrackView::userAvatar)
        .field("userName", &TrackView::userName)
        .field("button", &TrackView::button)
        .child("Lock")
        .child("Cups")
        .child("PrizeVal")
        .child("LapsVal");
}

}  // namespace velmora
