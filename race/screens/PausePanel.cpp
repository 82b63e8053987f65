/*
 * Runs the pause menu, the start countdown and the ways out of a race. Start runs the traffic
 * lights, whose completion starts the race; pausing stops game time at once, while resuming runs
 * the lights again and restores time when they complete. Pause requests go through RaceScreensHost
 * if there is one. Quit and retire open a confirmation panel, and a Yes fades the screen and then
 * loads a scene. A listener on the lights' event marks a countdown in progress, so the completion
 * handlers remove theirs before anything else.
 */
#include "race/screens/PausePanel.h"

#include <cfloat>

#include "data/Loader.h"
#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/events/Function.h"
#include "framework/overlay/ScreenOverlay.h"
#include "race/screens/RaceScreensHost.h"
#include "services/analytics/AnalyticsDecorator.h"

using ActionType = ConfirmationPanel::ActionType;

namespace {
void playClick() { velmora::SoundPlayer::instance()->play("ButtonClick"); }
}  // namespace

// Starts at the largest value, so the first click is accepted.
PausePanel::PausePanel() : _eventInvalidateInterval(FLT_MAX) { registerMethods(); }

// Takes over two plain values only; Awake looks up the child references for the new instance.
PausePanel::PausePanel(const PausePanel& other) : engine::Component(other) {
    _eventInvalidateInterval = other._eventInvalidateInterval;
    _isForcePause = other._isForcePause;
    registerMethods();
}

void PausePanel::registerMethods() {
    RegisterMethod<PausePanel>("pause", &PausePanel::pause);
    RegisterMethod<PausePanel>("pauseButtonClick", &PausePanel::pauseButtonClick);
    RegisterMethod<PausePanel>("resumeButtonClick", &PausePanel::resumeButtonClick);
    RegisterMethod<PausePanel>("quitButtonClick", &PausePanel::quitButtonClick);
    RegisterMethod<PausePanel>("retireButtonClick", &PausePanel::retireButtonClick);
}

void PausePanel::Awake() {
    _trafficLights = engine::ChildLookup::Get<TrafficLights>(*this, "TrafficLights");
    _pauseTransform = engine::ChildLookup::Find(*this, "PauseButton");
    _quitConfirmation = engine::ChildLookup::Get<ConfirmationPanel>(*this, "QuitConfirmation");
    _retireConfirmation = engine::ChildLookup::Get<ConfirmationPanel>(*this, "RetireConfirmation");
}

void PausePanel::Start() {
    setPauseButtonVisible(false);
    if (_trafficLights) {
        // Added before activate(), so the completion cannot be missed and isCountingDown() holds
        // from the start.
        _trafficLights->onCompleteEvent.Add(this, &PausePanel::onStartComplete);
        _trafficLights->activate();
    }
    if (_quitConfirmation) {
        _quitConfirmation->onCloseEvent.Add(this, &PausePanel::onQuitConfirmationEvent);
        _quitConfirmation->close();
    }
    if (_retireConfirmation) {
        _retireConfirmation->onCloseEvent.Add(this, &PausePanel::onRetireConfirmationEvent);
        _retireConfirmation->close();
    }
}

void PausePanel::Update() {
    invalidateInputAction();
    if (!engine::Input::GetKeyDown("escape")) return;
    // One branch per press, judged before any of them runs: cancelling a dialog must not also resume.
    const bool quitOpen = _quitConfirmation && _quitConfirmation->isOpened();
    const bool retireOpen = _retireConfirmation && _retireConfirmation->isOpened();
    if (!quitOpen && !retireOpen) {
        auto* host = RaceScreensHost::current();
        // Toggles the pause. Without a host, a time scale above 0 counts as running.
        requestPause(host != nullptr ? !host->pauseGame() : engine::Time::timeScale() > 0.0f);
        playClick();
    } else if (quitOpen) {
        // Takes the same path as a click on Cancel, which also plays the click sound.
        _quitConfirmation->cancelButtonClick();
    } else {
        _retireConfirmation->cancelButtonClick();
    }
}

bool PausePanel::visible() const { return gameObject()->activeSelf(); }

void PausePanel::setVisible(bool value) { gameObject()->SetActive(value); }

// This class listens to the lights only while a countdown runs, so a listener stands for a running
// countdown. One added by other code and left there would make setPause ignore its calls.
bool PausePanel::isCountingDown() const { return _trafficLights && _trafficLights->onCompleteEvent.HasListeners(); }

bool PausePanel::isDialogOpen() const {
    return (_quitConfirmation && _quitConfirmation->isOpened()) ||
           (_retireConfirmation && _retireConfirmation->isOpened());
}

// Ignored during a countdown or while a dialog is open, so a second resume cannot add the listener
// twice.
void PausePanel::setPause(bool value) {
    if (isCountingDown() || isDialogOpen()) return;
    if (value) {
        setPauseButtonVisible(false);
        if (_trafficLights) _trafficLights->pause();
        engine::Time::SetTimeScale(0.0f);
    } else if (_trafficLights) {
        // Time stays at scale 0 until onPauseComplete, so the lights must count without scaled
        // time.
        _trafficLights->onCompleteEvent.Add(this, &PausePanel::onPauseComplete);
        _trafficLights->activate();
    }
}

void PausePanel::requestPause(bool value) {
    // Without a race level (a bare test scene) the request comes straight here.
    if (auto* host = RaceScreensHost::current()) {
        host->setPauseGame(value);
    } else if (visible()) {
        setPause(value);
    }
}

void PausePanel::onStartComplete() {
    // Must go first: while this listener is registered, setPause refuses the forced pause below.
    _trafficLights->onCompleteEvent.Remove(this, &PausePanel::onStartComplete);
    _trafficLights->deactivate();
    setPauseButtonVisible(true);
    if (auto* host = RaceScreensHost::current()) host->StartRace();
    // The flag is used up once, and the pause comes after StartRace, so the race has begun when it
    // is paused.
    if (_isForcePause) {
        _isForcePause = false;
        requestPause(true);
    }
}

void PausePanel::onPauseComplete() {
    _trafficLights->onCompleteEvent.Remove(this, &PausePanel::onPauseComplete);
    _trafficLights->deactivate();
    setPauseButtonVisible(true);
    engine::Time::SetTimeScale(1.0f);
}

void PausePanel::pauseButtonClick() {
    engine::Log::Info("pauseButtonClick()");
    requestPause(true);
    playClick();
}

void PausePanel::resumeButtonClick() {
    // Resume, quit and retire share one interval, so a quick second click on any of them is
    // dropped.
    if (!invalidateEvent()) return;
    engine::Log::Info("resumeButtonClick()");
    requestPause(false);
    playClick();
}

void PausePanel::quitButtonClick() {
    if (!invalidateEvent()) return;
    engine::Log::Info("quitButtonClick()");
    openDialog(_quitConfirmation.get());
}

void PausePanel::retireButtonClick() {
    if (!invalidateEvent()) return;
    engine::Log::Info("retireButtonClick()");
    openDialog(_retireConfirmation.get());
}

void PausePanel::openDialog(ConfirmationPanel* dialog) {
    // The lights are off while the dialog is open; any answer but Yes switches them back on.
    if (_trafficLights) _trafficLights->deactivate();
    if (dialog != nullptr) dialog->open();
    playClick();
}

void PausePanel::invalidateInputAction() { _eventInvalidateInterval += engine::Time::unscaledDeltaTime(); }

// A refused click does not reset the counter, so repeated clicking cannot extend the wait. The
// counter adds unscaled time and so also grows while the game is paused.
bool PausePanel::invalidateEvent() {
    if (_eventInvalidateInterval > kClickInterval) {
        _eventInvalidateInterval = 0.0f;
        return true;
    }
    return false;
}

void PausePanel::onQuitConfirmationEvent(ActionType type) {
    engine::Log::Info(std::string("PausePanel::onQuitConfirmationEvent(): ") + ConfirmationPanel::ActionTypeName(type));
    if (type == ActionType::Yes) {
        leaveAfterFade(false);
    } else if (_trafficLights) {
        // Switches the object on without activate(), the call that begins a countdown.
        _trafficLights->gameObject()->SetActive(true);
    }
}

void PausePanel::onRetireConfirmationEvent(ActionType type) {
    engine::Log::Info(std::string("PausePanel::onRetireConfirmationEvent(): ") + ConfirmationPanel::ActionTypeName(type));
    if (type == ActionType::Yes) {
        leaveAfterFade(true);
    } else if (_trafficLights) {
        _trafficLights->gameObject()->SetActive(true);
    }
}

// Both ways out report the race as failed; they differ in the handler that runs when the fade
// completes.
void PausePanel::leaveAfterFade(bool retire) {
    auto* overlay = cobrill::ScreenOverlay::instance();
    if (retire) {
        overlay->addEventListener("complete", cobrill::Function(this, &PausePanel::onRetireFadeComplete));
    } else {
        overlay->addEventListener("complete", cobrill::Function(this, &PausePanel::onQuitFadeComplete));
    }
    overlay->fadeIn(kFadeTime, 0.0f, true);
    const std::string season = velmora::ShareData::curSeason ? velmora::ShareData::curSeason->name : std::string();
    const std::string track =
        velmora::ShareData::loadedTrack ? velmora::ShareData::loadedTrack->scene_name : std::string();
    velmora::AnalyticsDecorator::instance().failRace(season, track);
}

void PausePanel::onQuitFadeComplete(cobrill::CustomEvent&) {
    // The overlay is shared, so a listener left behind would load the garage after a later fade
    // too.
    cobrill::ScreenOverlay::instance()->removeEventListener("complete",
                                                            cobrill::Function(this, &PausePanel::onQuitFadeComplete));
    velmora::Loader::LoadScene("Garage", velmora::Loader::Type::BuiltIn);
}

void PausePanel::onRetireFadeComplete(cobrill::CustomEvent&) {
    cobrill::ScreenOverlay::instance()->removeEventListener("complete",
                                                            cobrill::Function(this, &PausePanel::onRetireFadeComplete));
    // Retiring restarts the same track while charge is left: with 1 the track loads again, with 0
    // the garage does.
    if (velmora::SettingManager::data().charge <= 0 || !velmora::ShareData::loadedTrack) {
        velmora::Loader::LoadScene("Garage", velmora::Loader::Type::BuiltIn);
    } else {
        velmora::Loader::LoadScene(velmora::ShareData::loadedTrack->scene_name, velmora::Loader::Type::Addressable);
    }
}

void PausePanel::setPauseButtonVisible(bool value) {
    if (_pauseTransform) _pauseTransform->gameObject()->SetActive(value);
}

// These names must match the ones Awake looks up.
ENGINE_REGISTER_COMPONENT(PausePanel) {
    type.child("TrafficLights", "TrafficLights")
        .child("PauseButton")
        .child("QuitConfirmation", "ConfirmationPanel")
        .child("RetireConfirmation", "ConfirmationPanel");
}
