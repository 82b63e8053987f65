// The settings panel of the shipped garage: switches that persist and apply at once, control scheme, language
// and the support mail.
#include "GaragePagesFixture.h"

#include "engine/core/RunState.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
#include "framework/locale/LocaleManager.h"
#include "menus/GeneralContent.h"

using namespace pages_test;
using velmora::SettingData;
using velmora::SettingManager;

namespace {

constexpr const char* kSettings = "SettingsPanel";
// A std::string, so the tests can append literals with +, which two plain character pointers do
// not allow.
const std::string kPages = "SettingsPanel/TabContents/";
const std::string kTabs = "SettingsPanel/TabButtons/";

class SettingsPagesTest : public GaragePagesTest {
protected:
    // Settings that a test wants in place from the start have to be written before this call,
    // because it loads the garage and opens the panel. The ASSERT ends only this helper, not the
    // test that called it.
    void OpenSettings() {
        OwnFirstCar();
        Load();
        Menu()->settingsPanel()->open();
        Frames(2);
        ASSERT_TRUE(Active(kSettings));
    }
    static std::string Snapshot() {
        auto mixer = engine::AudioMixer::Get("Main");
        return mixer && mixer->currentSnapshot() ? mixer->currentSnapshot()->name() : "<none>";
    }
    /// The settings as the next process would read them from the store.
    static SettingData Stored() {
        // The order matters: flush writes the pending values out, the reset drops what is in
        // memory, and only then does init read the store. As the reset takes the run's state with
        // it, tests call this last and look only at the returned copy afterwards.
        SettingManager::instance().flush();
        engine::RunState::Reset();
        SettingManager::instance().init();
        return SettingManager::data();
    }
};

TEST_F(SettingsPagesTest, SwitchesStoreTheirFlagAndApplyTheMixAndQualityAtOnce) {
    OpenSettings();
    EXPECT_TRUE(Active(kPages + "General"));
    EXPECT_FALSE(Active(kPages + "Controls"));
    EXPECT_EQ(Snapshot(), "soundAndMusic");

    struct Case {
        const char* toggle;
        bool on;
        const char* snapshot;
        int quality;
    };
    // Each row starts from the state the previous one left.
    const Case cases[] = {{"MusicToggle", false, "soundOnly", 1},
                          {"SoundEffectsToggle", false, "silence", 1},
                          {"MusicToggle", true, "musicOnly", 1},
                          {"VisualEffectsToggle", false, "musicOnly", 0},
                          {"SoundEffectsToggle", true, "soundAndMusic", 0}};
    // The mix follows both sound flags together. Music is already off after the first row, so
    // switching the effects off in the second gives "silence", and music back on in the third
    // gives "musicOnly". The visual effects switch moves only the quality level, from 1 to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.toggle) + (c.on ? " on" : " off"));
        Toggle(kPages + "General/Buttons_1/" + c.toggle)->SetIsOn(c.on);
        Frames(1);
        EXPECT_EQ(Snapshot(), c.snapshot);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.quality);
    }
    // Music and sound were switched off and on again, so of the three flags only fxEnabled ends
    // away from where it began.
    const SettingData stored = Stored();
    EXPECT_TRUE(stored.musicEnabled);
    EXPECT_TRUE(stored.soundEnabled);
    EXPECT_FALSE(stored.fxEnabled);
}

TEST_F(SettingsPagesTest, ThePagesShowTheStoredStateWithoutChangingIt) {
    SettingManager::instance().init();
    // These values are written before the garage loads, so the page has to build its switches from
    // them.
    SettingManager::data().musicEnabled = false;
    SettingManager::data().control = SettingData::ControlType::SteeringWheel;
    SettingManager::data().locale = "_xx-xx";  // not one of the seven: the English toggle is marked
    OpenSettings();
    EXPECT_FALSE(Toggle(kPages + "General/Buttons_1/MusicToggle")->isOn());
    EXPECT_TRUE(Toggle(kPages + "General/Buttons_1/SoundEffectsToggle")->isOn());
    // Music off with effects on is "soundOnly", so the stored flags reach the mixer without a
    // toggle being touched.
    EXPECT_EQ(Snapshot(), "soundOnly");

    Toggle(kTabs + "Controls")->SetIsOn(true);
    Frames(2);
    EXPECT_FALSE(Active(kPages + "General"));
    EXPECT_TRUE(Active(kPages + "Controls"));
    EXPECT_TRUE(Toggle(kPages + "Controls/SteeringWheelToggle")->isOn());
    EXPECT_EQ(Text(kPages + "Controls/JoystickToggle/Label"), cobrill::LocaleManager::getString("toggle_joystic", true));

    Toggle(kTabs + "Languages")->SetIsOn(true);
    Frames(2);
    EXPECT_TRUE(Toggle(kPages + "Languages/EnglishToggle")->isOn());

    Toggle(kTabs + "About")->SetIsOn(true);
    Frames(2);
    EXPECT_EQ(Text(kPages + "About/Text"), engine::Application::version() + " (58)");
}

TEST_F(SettingsPagesTest, TheSchemeChosenIsStoredForTheNextRace) {
    OpenSettings();
    Toggle(kTabs + "Controls")->SetIsOn(true);
    Frames(2);
    Toggle(kPages + "Controls/JoystickToggle")->SetIsOn(true);
    EXPECT_EQ(SettingManager::data().control, SettingData::ControlType::Joystick);
    // The schemes exclude one another: choosing one has to clear the others.
    EXPECT_FALSE(Toggle(kPages + "Controls/TouchToggle")->isOn());
    EXPECT_EQ(Stored().control, SettingData::ControlType::Joystick);
}

TEST_F(SettingsPagesTest, ALanguageSwitchesTheStringTableAndRelocalisesTheGarageAtOnce) {
    OpenSettings();
    Toggle(kTabs + "Languages")->SetIsOn(true);
    Frames(2);
    Toggle(kPages + "Languages/FrenchToggle")->SetIsOn(true);
    // No frame runs between the toggle and these checks, so the whole change has to happen inside
    // the toggle's own call.
    EXPECT_EQ(SettingManager::data().locale, "_fr-fr");
    EXPECT_EQ(cobrill::LocaleManager::locale(), "_fr-fr");
    // Spelled out in French because a text fetched from LocaleManager would match in whatever
    // language were loaded. The two top bar texts below lie outside the settings panel and show
    // that the rest of the garage is rewritten too.
    EXPECT_EQ(Text(kTabs + "General/Label"), "Général");
    EXPECT_EQ(Text("TopBar/BackButton/Label"), cobrill::LocaleManager::getString("button_back", true));
    EXPECT_EQ(Text("TopBar/CarName"), cobrill::LocaleManager::getString("settings_label", true));
    EXPECT_FALSE(Toggle(kPages + "Languages/EnglishToggle")->isOn());
    EXPECT_EQ(Stored().locale, "_fr-fr");
}

TEST_F(SettingsPagesTest, MailAndRateRunOnceForTapsWithinHalfASecond) {
    engine::InstallSettings::Set("support.mail", "help@velmora.example");
    OpenSettings();
    auto* page = Object(kPages + "General")->GetComponent<velmora::GeneralContent>();
    page->mailButtonClick();
    // The second tap comes 0.2 s after the first, inside the half second in which repeats are
    // dropped. The 0.7 s wait further down outlasts that interval, so a repeat that was merely
    // delayed would still be counted.
    Seconds(0.2f);
    page->mailButtonClick();
    page->rateButtonClick();
    page->rateButtonClick();
    Seconds(0.7f);

    const std::string body = velmora::GeneralContent::escapeDataString(velmora::GeneralContent::mailBody());
    int opened = 0;
    for (const auto& line : log.messages())
        opened += line == "Open URL: mailto:help@velmora.example?subject=Quarrex Support Ticket&body=" + body ? 1 : 0;
    EXPECT_EQ(opened, 1);
    // A raw space, & or = in the body would break up the query of the mailto link, so none may
    // survive the escaping.
    EXPECT_EQ(body.find_first_of(" &="), std::string::npos);
    // Unescaped this reads "appname=Quarrex&device=": %3D stands for = and %26 for &.
    EXPECT_NE(body.find("appname%3DQuarrex%26device%3D"), std::string::npos);
    EXPECT_TRUE(SettingManager::data().gameRated);
    EXPECT_EQ(engine::sdk::ReviewPrompt::openCount(), 1);
}

TEST_F(SettingsPagesTest, WithoutASupportAddressNothingIsOpened) {
    OpenSettings();
    Object(kPages + "General")->GetComponent<velmora::GeneralContent>()->mailButtonClick();
    // Waits as long as the test above, so an opening that came late would also show in the log.
    Seconds(0.7f);
    EXPECT_FALSE(log.contains("Open URL: mailto:"));
    EXPECT_TRUE(log.contains("No support mail address is set", engine::LogLevel::Warning));
}

TEST(UriEscape, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(velmora::GeneralContent::escapeDataString("a-Z_0.9~"), "a-Z_0.9~");
    EXPECT_EQ(velmora::GeneralContent::escapeDataString("x86 64&os=Linux/6"), "x86%2064%26os%3DLinux%2F6");
    // Escaping works on bytes, not characters: é is the two UTF-8 bytes C3 and A9, and each gets
    // its own upper-case escape.
    EXPECT_EQ(velmora::GeneralContent::escapeDataString("\xC3\xA9"), "%C3%A9");
}

}  // namespace
