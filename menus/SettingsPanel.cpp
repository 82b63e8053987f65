/*
 * Keeps at most one settings page visible, chosen by the first tab toggle that is on, and writes
 * the tab captions in the current language. Awake resolves the tab row and the page stack, and
 * both the click handler and the captions depend on those two references. A page is matched to its
 * tab by object name alone, so renaming an object on one side without the other leaves that tab
 * with no page.
 */
#include "menus/SettingsPanel.h"

#include <utility>

#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/locale/LocaleManager.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {

SettingsPanel::SettingsPanel() { RegisterMethod<SettingsPanel>("tabButtonClick", &SettingsPanel::tabButtonClick); }

void SettingsPanel::Awake() {
    _tabsTransform = engine::ChildLookup::Find(*this, "TabButtons");
    _contentsTransform = engine::ChildLookup::Find(*this, "TabContents");
    // Needs both references above; running it here brings the pages in line with the toggles
    // before the first tap.
    tabButtonClick();
}

void SettingsPanel::Start() { applyLocale(); }

void SettingsPanel::open() {
    Panel::open();
    if (TopBar* bar = showroomMenu()->topBar()) bar->setTitle(cobrill::LocaleManager::getString("settings_label", true));
    AnalyticsDecorator::instance().settingsOpen();
}

void SettingsPanel::tabButtonClick() {
    if (engine::Transform* contents = _contentsTransform.get()) {
        // Every page goes off before a toggle is read, so a page left active in the scene cannot
        // stay visible beside the chosen one.
        for (engine::Transform* page : contents->childrenSnapshot()) page->gameObject()->SetActive(false);
        if (engine::Transform* tabs = _tabsTransform.get()) {
            for (engine::Transform* tab : tabs->children()) {
                auto* toggle = tab->GetComponent<engine::Toggle>();
                if (toggle == nullptr || !toggle->isOn()) continue;
                if (engine::Transform* page = contents->Find(tab->name())) page->gameObject()->SetActive(true);
                break;
            }
        }
    }
    SoundPlayer::instance()->play("ButtonClick");
}

// Strings are looked up on each call, so calling again after a language change rewrites the
// captions. A tab without a label is skipped and the others are still written.
void SettingsPanel::applyLocale() {
    engine::Transform* tabs = _tabsTransform.get();
    if (tabs == nullptr) return;
    static const std::pair<const char*, const char*> kLabels[] = {
        {"General", "tab_settings"}, {"Controls", "tab_controls"}, {"Languages", "tab_language"}, {"About", "tab_about"}};
    for (const auto& [tab, key] : kLabels) {
        auto* text = engine::ChildLookup::Get<engine::Text>(*this, "TabButtons/" + std::string(tab) + "/Label");
        if (text != nullptr) text->SetText(cobrill::LocaleManager::getString(key, true));
    }
}

ENGINE_REGISTER_COMPONENT(SettingsPanel) {
    type.child("TabButtons").child("TabContents");
    for (const char* tab : {"General", "Controls", "Languages", "About"})
        type.child(std::string("TabButtons/") + tab + "/Label", "Text").child(std::string("TabContents/") + tab);
}

}  // namespace velmora
