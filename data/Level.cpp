/*
 * Runs the steps that scene controllers share, from creation to destruction. Awake claims the
 * single live instance and calls InitProcess, which creates the services and loads the settings;
 * Start relies on both when it applies the settings and starts the repeating charge update.
 * Pausing schedules reminders and writes the settings, resuming cancels the reminders and catches
 * up the charge, and destruction writes the settings again.
 */
#include "data/Level.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "data/CurrentBundleVersion.h"
#include "data/DataServices.h"
#include "data/SettingManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
// The overlay headers below hold references to UI types they only declare.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/debug/FPSDisplay.h"
#include "framework/debug/Stats.h"
#include "framework/locale/LocaleManager.h"
#include "framework/overlay/ScreenOverlay.h"
#include "framework/services/ServiceManager.h"
#include "services/backend/BackendService.h"

namespace velmora {

namespace {
// A locale that cannot be set is logged and goes no further, so it does not stop InitProcess or
// applySettings.
void switchLocale(const std::string& suffix) {
    try {
        cobrill::LocaleManager::setLocale(suffix);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

// Range leaves out its upper bound, so the number is 1 to 5 and a key reads, for example,
// "reminder_return_3".
std::string reminderText(const char* prefix) {
    // Both ends included: every one of the five texts is authored.
    return cobrill::LocaleManager::getString(prefix + std::to_string(engine::Random::Range(1, 6)), true);
}
}  // namespace

// InvokeRepeating in Start finds the method by this text, so the two strings must stay the same.
Level::Level() { RegisterMethod<Level>("chargeBatteryInvoker", &Level::chargeBatteryInvoker); }

// A pure virtual destructor still needs a body, because the destructor of each subclass calls it.
Level::~Level() = default;

Level* Level::instance() {
    Level* live = _instance.get();
    if (live == nullptr) throw std::runtime_error("Level instance is not initialized.");
    return live;
}

void Level::setBeads(int) { throw std::runtime_error("Property beads is abstract."); }
void Level::setCoins(int) { throw std::runtime_error("Property coins is abstract."); }

void Level::applySettings() {
    const SettingData& d = SettingManager::data();
    engine::QualitySettings::SetQualityLevel(d.fxEnabled ? 1 : 0);
    if (d.locale != cobrill::LocaleManager::locale()) switchLocale(d.locale);
}

void Level::chargeBatteryInvoker() { SettingManager::instance().chargeInvalidate(); }

void Level::Awake() {
    FPSDisplay::setDEBUG(false);
    Stats::setDEBUG(false);
    // Awake may run again on the same object, but a second live controller is refused before it
    // can replace the first.
    if (_instance.get() != nullptr && _instance.get() != this)
        throw std::runtime_error("Level instance is already initialized.");
    _instance = this;
    InitProcess();
}

void Level::InitProcess() {
    DataServices::InstallDefaults();
    // The object outlives its scene, so controllers of later scenes find the service registered
    // and create no second one.
    if (!ServiceManager::HasService<BackendService>()) {
        engine::GameObject* go = engine::GameObject::Create("BackendService");
        engine::Object::DontDestroyOnLoad(go);
        ServiceManager::AddService(go->AddComponent<BackendService>());
    }
    DataServices::EnsureNotificationService();

    SettingManager& settings = SettingManager::instance();
    // The services above are checked on each call; what follows runs once, because init() sets
    // this flag.
    if (settings.isInitialized) return;
    settings.init();
    engine::Log::Warning("Quarrex v" + engine::Application::version() + "-" +
                         std::to_string(CurrentBundleVersion::bundleVersionCode));
    // The locale is known only after init() has read the settings or chosen one from the system
    // language.
    switchLocale(SettingManager::data().locale);
    DataServices::CancelNotifications();
}

void Level::Start() {
    engine::AudioListener::SetVolume(0.0f);
    engine::FrameRate::SetTargetFrameRate(60);
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(0.02f);
    applySettings();
    // The first call comes without delay, then one every 5 seconds. chargeInvalidate compares
    // clock times, so calls that come too early add nothing.
    InvokeRepeating("chargeBatteryInvoker", 0.0f, kBatteryInterval);
    try {
        cobrill::ScreenOverlay::instance()->fadeOut(kFadeTime, kFadeDelay, true);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void Level::OnApplicationPause(bool paused) {
    if (!paused) {
        DataServices::CancelNotifications();
        chargeBatteryInvoker();
        return;
    }
    const std::string gift = reminderText("reminder_free_gift_");
    const std::string back = reminderText("reminder_return_");
    const std::string later = reminderText("reminder_return_");
    DataServices::ScheduleNotification("", gift, 1, 0);
    DataServices::ScheduleNotification("", back, 3, 0);
    DataServices::ScheduleNotification("", later, 7, 0);
    // The system may end a paused application without destroying its objects, so the settings
    // cannot wait for OnDestroy.
    SettingManager::instance().flush();
}

void Level::OnDestroy() { SettingManager::instance().flush(); }

ENGINE_REGISTER_COMPONENT(Level) {
    // Every scene controller fades its scene in, and its screens fade it out to leave.
    type.field("environment", &Level::environment).sceneComponent("ScreenOverlay");
}

}  // namespace velmora
