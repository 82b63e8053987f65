/*
 * Checks the scene controller, the title panel and the loading screen by running an engine frame
 * by frame with fixed time steps. A test builds objects in code or loads a scene, ticks the
 * engine, and reads the state of components, settings and log. Notifications go to hooks that
 * record them, and the wall clock is the fixed one of the base fixture, so frame time and battery
 * time move separately. The loader tests also register the component types and scene loader which
 * the scene files need.
 */
#include <set>

#include "DataTestSupport.h"
#include "data/Level.h"
#include "data/Loader.h"
#include "data/RegisterDataComponents.h"
#include "data/TitlePanel.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Json.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiContent.h"
#include "framework/FrameworkContent.h"
#include "framework/locale/LocaleManager.h"
#include "framework/services/ServiceManager.h"
#include "services/backend/BackendService.h"

using namespace datatest;
using velmora::DataServices;
using velmora::Level;
using velmora::Loader;
using velmora::SettingManager;

namespace {

// Adds nothing of its own, so the tests see the behaviour of Level itself.
class TestLevel : public Level {
    ENGINE_COMPONENT(TestLevel)
};

// The hooks hold a pointer to this object, so it must outlive them. As a fixture member it does:
// TearDown resets the services before the fixture is destroyed.
struct Reminders {
    int cancels = 0;
    std::vector<std::pair<std::string, int>> scheduled;
    void Install() {
        DataServices::cancelNotifications = [this] { ++cancels; };
        // Records the text and the days. The last argument is ignored.
        DataServices::scheduleNotification = [this](const std::string& title, const std::string& text, int days, int) {
            EXPECT_EQ(title, "");
            scheduled.emplace_back(text, days);
        };
    }
};

class SceneFrameTest : public DataTest {
protected:
    void SetUp() override {
        // The base set-up ends by resetting the services, so the hooks can only be installed after
        // it.
        DataTest::SetUp();
        reminders.Install();
    }
    Reminders reminders;
};

// Searches the XML directly and not through the locale manager, so the expected text doesn't
// depend on the code under test. XML escapes stay as they are in the file, and an unknown id gives
// an empty text.
std::string English(const std::string& id) {
    const std::string xml = ReadFile(ContentRoot() + "/locale/description_en-en.xml");
    // The closing quote and bracket are part of the search, so tip_1 can't match a longer id such
    // as tip_10.
    const std::string open = "name=\"" + id + "\">";
    const auto at = xml.find(open);
    if (at == std::string::npos) return "";
    const auto from = at + open.size();
    return xml.substr(from, xml.find("</", from) - from);
}

// The game picks one of several numbered texts at random, so the tests ask whether the one shown
// is in this set. Equal texts merge, which can make the set smaller than count.
std::set<std::string> EnglishTexts(const std::string& prefix, int count) {
    std::set<std::string> texts;
    for (int i = 1; i <= count; ++i) texts.insert(English(prefix + std::to_string(i)));
    return texts;
}

}  // namespace

TEST_F(SceneFrameTest, TheFirstControllerStartsTheProcessAndLaterOnesDoNot) {
    engine::Engine engine;
    auto* first = engine::GameObject::Create("Controller")->AddComponent<TestLevel>();

    // No frame has run yet: the instance is set and the start-up done while the component is being
    // added.
    EXPECT_EQ(Level::instance(), first);
    EXPECT_TRUE(SettingManager::instance().isInitialized);
    EXPECT_TRUE(log.contains("Quarrex v" + engine::Application::version() + "-58", engine::LogLevel::Warning));
    EXPECT_EQ(reminders.cancels, 1);
    EXPECT_EQ(cobrill::LocaleManager::locale(), SettingManager::data().locale);
    EXPECT_TRUE(velmora::ServiceManager::HasService<velmora::BackendService>());

    // A second controller in the same scene logs an error and leaves the first one in charge.
    engine::GameObject::Create("Second")->AddComponent<TestLevel>();
    EXPECT_TRUE(log.contains("Level instance is already initialized.", engine::LogLevel::Error));
    EXPECT_EQ(Level::instance(), first);

    engine::Object::Destroy(first->gameObject());
    // Destroy only marks the object, and it takes a frame to remove it and clear the instance.
    engine.Tick(1.0f / 60);
    // Catches the exception by hand because the message is checked too, not just the type.
    try {
        Level::instance();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Level instance is not initialized.");
    }

    // Cleared so that the version line of the first start can't be mistaken for a second one. The
    // start-up work belongs to the process and not to each controller, so the cancel count stays
    // at 1.
    log.clear();
    auto* later = engine::GameObject::Create("Later")->AddComponent<TestLevel>();
    EXPECT_EQ(Level::instance(), later);
    EXPECT_FALSE(log.contains("Quarrex v"));
    EXPECT_EQ(reminders.cancels, 1);
    EXPECT_THROW(later->setCoins(5), std::runtime_error);
    EXPECT_THROW(later->setBeads(5), std::runtime_error);
}

TEST_F(SceneFrameTest, ChangingSceneReplacesTheControllerWithoutAnError) {
    engine::Engine engine;
    for (const char* name : {"SceneA", "SceneB"})
        engine::SceneManager::RegisterBuilder(name, [](engine::Scene&) {
            engine::GameObject::Create("Controller")->AddComponent<TestLevel>();
        });
    engine::SceneManager::LoadScene("SceneA");
    // The scene change happens while frames run, not inside LoadScene.
    engine.RunFrames(2);
    // Kept for comparing addresses only, as SceneA's controller goes away with its scene.
    Level* a = Level::instance();
    engine::SceneManager::LoadScene("SceneB");
    engine.RunFrames(2);
    EXPECT_NE(Level::instance(), a);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "SceneB");
    // This error would appear if the new controller woke before the old one had given up the
    // instance.
    EXPECT_FALSE(log.contains("already initialized"));
}

TEST_F(SceneFrameTest, BeforeTheFirstFrameTheControllerSetsTheFrameAndStartsTheBatteryTimer) {
    engine::Engine engine;
    // Volume and quality start at values other than those expected, so the checks below show that
    // the controller changed them.
    engine::AudioListener::SetVolume(1.0f);
    engine::QualitySettings::SetQualityLevel(1);
    auto* level = engine::GameObject::Create("Controller")->AddComponent<TestLevel>();
    // The settings are changed after the component was added but before the first frame, so the
    // controller has to read them at that later point.
    SettingManager::data().fxEnabled = false;
    SettingManager::data().charge = 7;
    // A charge takes 360 s, so 1000 s are worth two whole ones with 280 s left over, and 7 becomes
    // 9.
    SettingManager::instance().setChargeDateTime(kNow - 1000);

    engine.Tick(1.0f / 60);

    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(engine::FrameRate::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(level->IsInvoking("chargeBatteryInvoker"));
    EXPECT_EQ(SettingManager::data().charge, 9);

    // Moving the clock makes another charge due, but it is added only when the repeating timer
    // fires. That doesn't happen in the first 4 s of frames, but does within the next 70 frames,
    // about 1.2 s.
    engine::Clock::SetNowOverride(kNow + 360);
    engine.RunFrames(60 * 4, 1.0f / 60);
    EXPECT_EQ(SettingManager::data().charge, 9);
    engine.RunFrames(70, 1.0f / 60);
    EXPECT_EQ(SettingManager::data().charge, 10);
}

TEST_F(SceneFrameTest, PauseSchedulesThreeRemindersAndSavesResumeCancelsAndRecounts) {
    engine::Engine engine;
    engine::GameObject::Create("Controller")->AddComponent<TestLevel>();
    engine.Tick(1.0f / 60);
    // Changed in memory only, so finding 321 in the preferences below proves that the pause saved
    // the settings.
    SettingManager::data()._coins = 321;

    engine.SendApplicationPause(true);

    ASSERT_EQ(reminders.scheduled.size(), 3u);
    // One gift reminder comes after a day, and two return reminders after three and seven days.
    // Each text is a random pick of five.
    const auto gifts = EnglishTexts("reminder_free_gift_", 5);
    const auto returns = EnglishTexts("reminder_return_", 5);
    EXPECT_TRUE(gifts.count(reminders.scheduled[0].first)) << reminders.scheduled[0].first;
    EXPECT_TRUE(returns.count(reminders.scheduled[1].first)) << reminders.scheduled[1].first;
    EXPECT_TRUE(returns.count(reminders.scheduled[2].first)) << reminders.scheduled[2].first;
    EXPECT_EQ(reminders.scheduled[0].second, 1);
    EXPECT_EQ(reminders.scheduled[1].second, 3);
    EXPECT_EQ(reminders.scheduled[2].second, 7);
    EXPECT_EQ(engine::Json::FromJson<velmora::SettingData>(engine::Preferences::GetString("data")).coins(), 321);

    // Starting the controller has already cancelled once, so the resume is counted from here.
    const int cancelsBefore = reminders.cancels;
    SettingManager::data().charge = 2;
    // Three times 360 s have passed, so the charge goes from 2 to 5.
    SettingManager::instance().setChargeDateTime(kNow - 3 * 360);
    engine.SendApplicationPause(false);
    EXPECT_EQ(reminders.cancels, cancelsBefore + 1);
    EXPECT_EQ(SettingManager::data().charge, 5);
}

TEST_F(SceneFrameTest, TheTitleShrinksOnTallScreensOnly) {
    struct Case {
        int w, h;
        float scale;
    };
    // The long side against the short side is about 2.22 for 2400 by 1080, in either orientation,
    // and 1.78 for 1920 by 1080, which keeps its full size.
    for (const auto& c : {Case{1080, 2400, 0.75f}, Case{1080, 1920, 1.0f}, Case{2400, 1080, 0.75f}}) {
        engine::Engine engine;
        engine::Screen::SetSize(c.w, c.h);
        auto* panel = engine::GameObject::Create("TitlePanel");
        // The height of 70 shows that the panel moves its lines sideways only and leaves their
        // vertical place alone.
        engine::GameObject::Create("Line_1", panel->transform())->transform()->SetLocalPosition({0, 70, 0});
        engine::GameObject::Create("Line_2", panel->transform());
        auto* title = panel->AddComponent<velmora::TitlePanel>();
        // Runs the pending starts without a frame, so no time passes and the lines are still at
        // their places off to the sides.
        engine.flushStarts();
        EXPECT_FLOAT_EQ(panel->transform()->localScale().x, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(title->firstLineTransform->localPosition().x, -1350.0f);
        EXPECT_FLOAT_EQ(title->firstLineTransform->localPosition().y, 70.0f);
        EXPECT_FLOAT_EQ(title->secondLineTransform->localPosition().x, 1350.0f);
    }
    // The size is set through a static call and not on the engine, so it is put back for the tests
    // that follow.
    engine::Screen::SetSize(1920, 1080);
}

TEST_F(SceneFrameTest, TheTitleSlidesInAfterItsDelayAndHidesWhenClosed) {
    engine::Engine engine;
    auto* panel = engine::GameObject::Create("TitlePanel");
    engine::GameObject::Create("Line_1", panel->transform());
    engine::GameObject::Create("Line_2", panel->transform());
    auto* title = panel->AddComponent<velmora::TitlePanel>();
    // The panel is hidden when it is asked to open, so open has to work on an inactive object.
    panel->SetActive(false);
    title->open(0.35f);
    EXPECT_TRUE(title->isOpened());
    engine.RunFrames(18, 1.0f / 60);  // 0.3 s: still waiting
    EXPECT_FLOAT_EQ(title->lerpPosition(), 0.0f);
    // Brings the total to 0.8 s, which leaves 0.45 s after the delay of 0.35 s for the slide to
    // finish.
    engine.RunFrames(30, 1.0f / 60);
    EXPECT_FLOAT_EQ(title->lerpPosition(), 1.0f);
    EXPECT_FLOAT_EQ(title->firstLineTransform->localPosition().x, 0.0f);
    title->close();
    // The panel counts as open until the slide out is over, so half a second passes before the
    // check.
    engine.RunFrames(30, 1.0f / 60);
    EXPECT_FALSE(title->isOpened());
}

namespace {

// The registrations come before any scene is loaded, because the Loader scene file names these
// component types. The locale is set to English so that tips can be compared with the English
// table.
class LoaderTest : public SceneFrameTest {
protected:
    void SetUp() override {
        SceneFrameTest::SetUp();
        engine::UiContent::Register();
        velmora::FrameworkContent::Register();
        velmora::RegisterDataComponents();
        engine::SceneLoader::Install();
        cobrill::LocaleManager::setLocale("_en-en");
    }

    /// Runs frames of 1/60 s until the scene changes; the time it took.
    static float RunUntilSceneIs(engine::Engine& engine, const std::string& name, float limit) {
        // Gives up at the limit and returns about that time, so a caller that needs the scene must
        // check its name as well.
        float t = 0;
        while (t < limit && engine::SceneManager::GetActiveScene()->name() != name) {
            engine.Tick(1.0f / 60);
            t += 1.0f / 60;
        }
        return t;
    }
};

}  // namespace

TEST_F(LoaderTest, ABuiltInSceneLoadsAfterATipAndOneAndAHalfSeconds) {
    engine::Engine engine;
    engine::SceneManager::RegisterBuilder("Garage", [](engine::Scene&) { engine::GameObject::Create("Garage"); });
    engine::SceneManager::RegisterBuilder("Start", [](engine::Scene&) {
        engine::GameObject::Create("Controller")->AddComponent<TestLevel>();
    });
    engine::SceneManager::LoadScene("Start");
    engine.RunFrames(2);

    Loader::LoadScene("Garage", Loader::Type::BuiltIn);
    EXPECT_EQ(Loader::sceneName(), "Garage");
    // The request leads to the Loader scene first, and these two frames carry out that change.
    engine.RunFrames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "Loader");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    auto* loader = engine::GameObject::Find("Loader")->GetComponent<Loader>();
    ASSERT_TRUE(loader);
    const std::string tip = loader->_loadingText->text();
    EXPECT_TRUE(EnglishTexts("tip_", 8).count(tip)) << tip;
    EXPECT_FLOAT_EQ(loader->_loadingProgress->fillAmount(), 0.0f);
    EXPECT_TRUE(loader->_titlePanel->isOpened());

    const float waited = RunUntilSceneIs(engine, "Garage", 3.0f);
    // Two frames of the wait have gone by before the counting starts, so the lower bound is two
    // frames under 1.5 s. The upper bound allows three frames for the change itself.
    EXPECT_GE(waited, 1.5f - 2.0f / 60);
    EXPECT_LE(waited, 1.5f + 3.0f / 60);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Garage");
}

TEST_F(LoaderTest, TipsCoverOneToEight) {
    engine::Engine engine;
    // The seed makes the picks repeatable. With 60 even draws from eight tips, the chance of not
    // seeing one of them is below one per cent. Comparing whole sets also catches a tip number
    // outside 1 to 8.
    engine::Random::InitState(11);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        engine::SceneManager::LoadScene("Loader");
        engine.RunFrames(2);
        seen.insert(engine::GameObject::Find("Loader")->GetComponent<Loader>()->_loadingText->text());
    }
    EXPECT_EQ(seen, EnglishTexts("tip_", 8));
}

TEST_F(LoaderTest, ARaceSceneLoadsThroughTheAddressableLoader) {
    const std::string root = UseContent("scenes/TestTrack.json", R"({"objects":[{"name":"Track"}]})");
    // The new content root holds only the test scene, so the Loader scene and the English table
    // have to be copied into it.
    WriteFile(root + "/scenes/Loader.json", ReadFile(ContentRoot() + "/scenes/Loader.json"));
    WriteFile(root + "/locale/description_en-en.xml", ReadFile(ContentRoot() + "/locale/description_en-en.xml"));
    engine::Engine engine;
    Loader::LoadScene("TestTrack", Loader::Type::Addressable);
    engine.RunFrames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "Loader");
    // About one second has passed by now. A tiny scene like this one must not cut the waiting time
    // short.
    engine.RunFrames(60);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Loader");
    RunUntilSceneIs(engine, "TestTrack", 1.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "TestTrack");
    EXPECT_NE(engine::GameObject::Find("Track"), nullptr);
}

TEST_F(SceneFrameTest, TheProgressBarFollowsTheLoadAtLeastEveryFiftyMilliseconds) {
    engine::Engine engine;
    auto* go = engine::GameObject::Create("Loader");
    auto* bar = engine::GameObject::Create("Fill")->AddComponent<engine::Image>();
    auto* loader = go->AddComponent<Loader>();
    // The bar is set by hand, as no scene file connects it here, and showProgress gets an
    // operation whose progress the test controls.
    loader->_loadingProgress = bar;
    auto operation = std::make_shared<engine::AsyncOperationHandle>("Scenes/Track");
    loader->showProgress(operation);

    float t = 0, lastChange = 0, longestGap = 0, shown = bar->fillAmount();
    for (int frame = 0; frame < 60; ++frame) {
        operation->SetProgress(static_cast<float>(frame) / 60.0f);
        engine.Tick(1.0f / 120);
        t += 1.0f / 120;
        if (bar->fillAmount() != shown) {
            // Keeps the longest time in which the bar stood still, although the progress rises on
            // every frame.
            longestGap = std::max(longestGap, t - lastChange);
            lastChange = t;
            shown = bar->fillAmount();
        }
        // The bar may lag behind the load but must not run ahead of it.
        EXPECT_LE(bar->fillAmount(), operation->progress());
    }
    EXPECT_GT(shown, 0.5f);
    // The bar can change only on a frame, so one and a half frames are added to the 0.05 s, which
    // makes 0.0625 s.
    EXPECT_LE(longestGap, 0.05f + 1.5f / 120);
    // Progress stopped at 59/60, so the full bar has to come from the operation ending.
    operation->Succeed(nullptr, nullptr, nullptr);
    engine.RunFrames(10, 1.0f / 120);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(LoaderTest, AMissingSceneLeavesTheLoaderOnScreenWithAnError) {
    engine::Engine engine;
    Loader::LoadScene("NoSuchScene", Loader::Type::BuiltIn);
    // The 102 frames last 1.7 s, longer than the 1.5 s wait, so the load has been tried and has
    // failed by then.
    engine.RunFrames(2 + 100);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Loader");
    EXPECT_TRUE(log.contains("NoSuchScene", engine::LogLevel::Error));
}
