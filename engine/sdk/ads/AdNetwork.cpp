/*
 * Simulates an ad network with one process-wide State holding a clock, a list of timed actions,
 * the script and the shown overlay. Schedule() puts actions on the list and Advance() runs them as
 * the clock passes their due times; load answers and the end of an overlay's countdown both travel
 * this way. In an engine, AdNetworkModule calls Advance() each frame with unscaled time. The
 * overlay's secondsLeft is for display, while the scheduled action is what ends the countdown.
 */
#include "engine/sdk/ads/AdNetwork.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Time.h"
#include "engine/platform/InstallSettings.h"

namespace engine::sdk {
namespace {

// `order` breaks ties, so actions due at the same time run in the order they were scheduled.
struct Pending {
    double due;
    long long order;
    std::function<void()> action;
};

struct State {
    bool scriptRead = false;
    AdScript script;
    double now = 0;
    long long nextOrder = 0;
    std::vector<Pending> pending;
    AdOverlayState overlay;
    long long overlayId = 0;
    std::function<void(bool)> overlayEnded;
    std::function<void(const AdOverlayState&)> hook;
};

// The script is read at first use, and again after Reset() has cleared scriptRead.
State& state() {
    static State s;
    if (!s.scriptRead) {
        s.scriptRead = true;
        s.script = AdScript::FromSettings();
    }
    return s;
}

void notify() {
    auto& s = state();
    if (s.hook) s.hook(s.overlay);
}

// The state is cleared and the callback detached before any outside code runs, so a hook or
// callback that shows a new overlay is not overwritten here, and a second close finds nothing
// visible. The hook hears of the hiding before `ended` runs.
void endOverlay(bool closedByPlayer) {
    auto& s = state();
    if (!s.overlay.visible) return;
    s.overlay = AdOverlayState{};
    auto ended = std::move(s.overlayEnded);
    s.overlayEnded = nullptr;
    notify();
    if (ended) ended(closedByPlayer);
}

class AdNetworkModule : public EngineModule {
public:
    void BeginFrame() override { AdNetwork::Advance(Time::unscaledDeltaTime()); }
};

}  // namespace

AdScript AdScript::FromSettings() {
    AdScript s;
    const std::string load = InstallSettings::Get("ads.load", "loaded");
    // Text that matches none of the compared names gives the last choice, so "none" here means
    // Loaded.
    s.load = load == "failed" ? Load::Failed : load == "loadedWithError" ? Load::LoadedWithError : Load::Loaded;
    const std::string rewarded = InstallSettings::Get("ads.rewarded", "rewarded");
    s.rewarded = rewarded == "closedEarly"        ? Rewarded::ClosedEarly
                 : rewarded == "leftApplication"  ? Rewarded::LeftApplication
                 : rewarded == "rewardAfterClose" ? Rewarded::RewardAfterClose
                                                  : Rewarded::Rewarded;
    s.interstitial = InstallSettings::Get("ads.interstitial", "closed") == "leftApplication" ? Interstitial::LeftApplication
                                                                                            : Interstitial::Closed;
    s.loadDelay = InstallSettings::GetFloat("ads.loadDelay", s.loadDelay);
    s.failMessage = InstallSettings::Get("ads.failMessage", s.failMessage);
    s.showSeconds = InstallSettings::GetFloat("ads.showSeconds", s.showSeconds);
    s.rewardAfterCloseDelay = InstallSettings::GetFloat("ads.rewardAfterCloseDelay", s.rewardAfterCloseDelay);
    s.returnDelay = InstallSettings::GetFloat("ads.returnDelay", s.returnDelay);
    return s;
}

AdScript& AdNetwork::script() { return state().script; }

void AdNetwork::Advance(float seconds) {
    auto& s = state();
    const double end = s.now + std::max(0.0f, seconds);
    // The earliest action is searched for afresh each round, because an action may schedule more
    // that fall due within the same step.
    for (;;) {
        auto next = std::min_element(s.pending.begin(), s.pending.end(), [](const Pending& a, const Pending& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        // The small tolerance lets an action run when summed frame times end a hair short of its
        // due time.
        if (next == s.pending.end() || next->due > end + 1e-6) break;
        // The clock stops at each due time, so follow-ups count from there: an action due at 2.0
        // that schedules with delay 0.1 gets 2.1, even within a single step to 5.
        s.now = std::max(s.now, next->due);
        // Moved out and erased before the call, since the action may grow `pending` and so
        // invalidate `next`.
        auto action = std::move(next->action);
        s.pending.erase(next);
        action();
    }
    const double elapsed = end - s.now;
    s.now = end;
    if (s.overlay.visible && elapsed > 0) {
        s.overlay.secondsLeft = std::max(0.0f, s.overlay.secondsLeft - static_cast<float>(elapsed));
        notify();
    }
}

double AdNetwork::now() { return state().now; }

void AdNetwork::Schedule(float delay, std::function<void()> action) {
    auto& s = state();
    // A negative delay counts as zero; even then the action waits for Advance() to run it.
    s.pending.push_back({s.now + std::max(0.0f, delay), s.nextOrder++, std::move(action)});
}

void AdNetwork::ShowOverlay(const std::string& format, float seconds, std::function<void(bool)> ended) {
    auto& s = state();
    // An overlay still showing ends as if the player had closed it, so its callback is not lost.
    endOverlay(true);
    s.overlay = AdOverlayState{true, format, seconds};
    s.overlayEnded = std::move(ended);
    // The id ties the countdown to this overlay. If it is closed early and another one is shown,
    // the old action finds a newer id and leaves that one alone.
    const long long id = ++s.overlayId;
    notify();
    // The countdown's end is a scheduled action so that it keeps its place among the other events.
    Schedule(seconds, [id] {
        if (state().overlayId == id) endOverlay(false);
    });
}

void AdNetwork::CloseOverlay() { endOverlay(true); }

const AdOverlayState& AdNetwork::overlay() { return state().overlay; }

void AdNetwork::SetOverlayHook(std::function<void(const AdOverlayState&)> hook) { state().hook = std::move(hook); }

void AdNetwork::AttachToEngine() {
    if (!Engine::hasCurrent()) return;
    auto& engine = Engine::current();
    // A second module would advance the clock twice per frame.
    if (engine.FindModule<AdNetworkModule>() == nullptr) engine.AdoptModule(std::make_unique<AdNetworkModule>());
}

// Pending actions and the overlay's callback are dropped without being run.
void AdNetwork::Reset() { state() = State{}; }

void AdNetwork::ScheduleLoad(std::weak_ptr<bool> alive, std::string description, bool& loaded,
                             Event<AdLoadedArgs>& onLoaded, Event<std::string>& onFailed) {
    AttachToEngine();
    // The outcome and message are copied now, so later changes to the script do not affect a load
    // already under way.
    const auto& s = script();
    // The references belong to the ad that owns `alive`; they are used only while it lives.
    Schedule(s.loadDelay, [alive, description = std::move(description), &loaded, &onLoaded, &onFailed, load = s.load,
                           message = s.failMessage] {
        if (alive.expired()) return;
        if (load == AdScript::Load::Failed) {
            onFailed.Invoke(message);
            return;
        }
        // Raises the loaded event but leaves `loaded` unset, so a following Show() does nothing.
        if (load == AdScript::Load::LoadedWithError) {
            onLoaded.Invoke(AdLoadedArgs{"", message});
            return;
        }
        // Set before the event so that a handler can show the ad at once.
        loaded = true;
        onLoaded.Invoke(AdLoadedArgs{description, ""});
    });
}

}  // namespace engine::sdk
