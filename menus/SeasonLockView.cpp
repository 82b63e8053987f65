/*
 * Fills the page of a locked season from the save and the campaign data. SetSeason compares the
 * trophies won with the number the season asks for, shows one of two panels accordingly, and adds
 * a hint while the season before is not fully won. The background picture is loaded separately and
 * appears when it is ready.
 */
#include "menus/SeasonLockView.h"

#include <stdexcept>
#include <string>

#include "data/CompaingControl.h"
#include "data/Compaing.h"
#include "data/Cup.h"
#include "data/GameSaver.h"
#include "data/Save.h"
#include "data/Track.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/platform/Formatter.h"
#include "engine/ui/Sprite.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/locale/LocaleManager.h"
#include "framework/utils/NumberFormatter.h"

namespace velmora {

namespace {
std::string text(const std::string& id) { return cobrill::LocaleManager::getString(id, true); }
void setText(engine::Text* t, const std::string& value) {
    if (t != nullptr) t->SetText(value);
}
void show(engine::GameObject* go, bool value) {
    if (go != nullptr) go->SetActive(value);
}
}  // namespace

void SeasonLockView::SetSeason(int s) {
    // Season 0 has no predecessor, and the code below reads cups[s - 1]. This return, like those
    // for a missing save or an index out of range, leaves the page as it was.
    if (s == 0) return;
    auto save = GameSaver::GameSave();
    if (save == nullptr) return;
    const CompaingControl& control = CompaingControl::Instance();
    auto compaing = control.GetCompaingByNum(save->progressCompaing);
    if (s < 0 || s >= static_cast<int>(compaing->cups.size())) return;
    const Cup& season = *compaing->cups[s];
    const Cup& previous = *compaing->cups[s - 1];
    // With four seasons this holds for a progressCup of 0 to 2. Once the player is in the last
    // season, only the background is updated and the panels and texts keep their state.
    if (save->progressCup < static_cast<int>(compaing->cups.size()) - 1) {
        std::string progressTrack;
        try {
            progressTrack = control.GetTrackByNum(save->progressCompaing, save->progressCup, save->progressTrack)->name;
        } catch (const std::out_of_range&) {
            // Past the last track every medal counts.
        }
        // If a season asks for 20 and 14 are won, 6 are needed and the default panel shows that
        // number; with 20 or more won the unlock panel appears instead.
        const int needed = season.cupsToUnlock - control.GetNumberWonCups(progressTrack);
        if (needed <= 0) {
            show(_defaultPanel.get(), false);
            show(_unlockPanel.get(), true);
        } else {
            show(_defaultPanel.get(), true);
            show(_unlockPanel.get(), false);
            setText(topMessage.get(), text("season_need_cups"));
            setText(cupsText.get(), cobrill::NumberFormatter::format(static_cast<std::int64_t>(needed)));
            setText(messageAdvice.get(), engine::Formatter::Format(text("season_earn_cups_label"), text(season.name)));
        }
        // Clears the hints first, so that one from a season shown earlier does not remain when the
        // previous season is won.
        setText(messageDefaultLock.get(), "");
        setText(messageUnlock.get(), "");
        // One track without a win is enough for the hint; a season with no tracks counts as won.
        bool previousWon = true;
        for (const auto& track : previous.tracks) previousWon = previousWon && track->isWin;
        if (!previousWon) {
            const std::string hint = engine::Formatter::Format(text("season_unlock_label"), text(previous.name));
            setText(messageDefaultLock.get(), hint);
            setText(messageUnlock.get(), hint);
        }
    }
    if (engine::Image* background = _background.get()) {
        background->gameObject()->SetActive(false);
        // The callback captures only this reference and checks it again, because the image may be
        // gone when the sprite arrives.
        engine::Ref<engine::Image> target = background;
        AssetsHelper::LoadAssetAsync<engine::Sprite>(
            "Sprites/" + season.name,
            [target](std::shared_ptr<engine::Sprite> sprite) {
                if (engine::Image* image = target.get()) {
                    image->SetSprite(std::move(sprite));
                    image->gameObject()->SetActive(true);
                }
            },
            this);
    }
}

ENGINE_REGISTER_COMPONENT(SeasonLockView) {
    type.field("_background", &SeasonLockView::_background)
        .field("_defaultPanel", &SeasonLockView::_defaultPanel)
        .field("_unlockPanel", &SeasonLockView::_unlockPanel)
        .field("topMessage", &SeasonLockView::topMessage)
        .field("cupsText", &SeasonLockView::cupsText)
        .field("messageAdvice", &SeasonLockView::messageAdvice)
        .field("messageDefaultLock", &SeasonLockView::messageDefaultLock)
        .field("messageUnlock", &SeasonLockView::messageUnlock);
}

}  // namespace velmora
