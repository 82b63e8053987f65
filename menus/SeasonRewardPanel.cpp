/*
 * Thanks the player for a finished season and, once confirmed, brings back the reward button of
 * the daily bonus scene. The page is shown through the open overload that takes a season name;
 * okButtonClick closes it.
 */
#include "menus/SeasonRewardPanel.h"

#include "data/Level.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Formatter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/locale/LocaleManager.h"
#include "menus/DailyBonus.h"
#include "menus/DailyBonusMenu.h"

namespace velmora {

namespace {
std::string L(const std::string& key) { return cobrill::LocaleManager::getString(key, true); }

void setText(const engine::Component& owner, const char* path, const std::string& value) {
    if (auto* text = engine::ChildLookup::Get<engine::Text>(owner, path)) text->SetText(value);
}
}  // namespace

SeasonRewardPanel::SeasonRewardPanel() {
    RegisterMethod<SeasonRewardPanel>("okButtonClick", &SeasonRewardPanel::okButtonClick);
}

void SeasonRewardPanel::close() { gameObject()->SetActive(false); }

// Does nothing, because the message cannot be built without a season name.
void SeasonRewardPanel::open() {}

void SeasonRewardPanel::open(const std::string& seasonName) {
    gameObject()->SetActive(true);
    setText(*this, "Content/Title/Text", L("season_gratitude_label"));
    // The season name serves as a text key; its translation is wrapped in a colour tag before it
    // goes into the sentence.
    setText(*this, "Content/Text", engine::Formatter::Format(L("season_gratitude_text"), "<color=#98ff0eff>" + L(seasonName) + "</color>"));
    SoundPlayer::instance()->play("RaceFinish");
}

void SeasonRewardPanel::okButtonClick() {
    close();
    // In a scene other than DailyBonus the cast gives null, and the button only closes the panel
    // and plays the sound.
    if (auto* scene = dynamic_cast<DailyBonus*>(Level::instance()))
        if (DailyBonusMenu* menu = scene->menu(); menu != nullptr && menu->rewardButton() != nullptr)
            menu->rewardButton()->gameObject()->SetActive(true);
    SoundPlayer::instance()->play("ButtonClick");
}

ENGINE_REGISTER_COMPONENT(SeasonRewardPanel) {
    type.base<Panel>().child("Content/Title/Text", "Text").child("Content/Text", "Text");
}

}  // namespace velmora
