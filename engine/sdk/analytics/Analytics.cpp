/*
 * Builds an AnalyticsEvent from each Add call and passes it through send() to the one shared sink.
 * Initialize() must succeed first; it makes a JSON-lines file sink unless SetSink() has already
 * supplied another.
 */
#include "engine/sdk/analytics/Analytics.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/InstallSettings.h"
#include "engine/sdk/analytics/JsonLinesAnalyticsSink.h"

namespace engine::sdk {
namespace {

struct State {
    bool initialized = false;
    std::shared_ptr<AnalyticsSink> sink;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Analytics::Initialize() {
    auto& s = state();
    // A sink set beforehand is kept, so tests can call SetSink() and then Initialize() without a
    // file sink being made.
    if (!s.sink) {
        try {
            s.sink = std::make_shared<JsonLinesAnalyticsSink>(
                FileSystem::DataPath(InstallSettings::Get("analytics.file", "analytics.jsonl")));
        } catch (const std::exception& e) {
            Log::Warning(std::string("Analytics: no event file: ") + e.what());
            // Leaves `initialized` as it was, so after a failed first attempt events are dropped
            // and a later call can try again.
            return;
        }
    }
    s.initialized = true;
}

bool Analytics::isInitialized() { return state().initialized; }

void Analytics::AddProgressionEvent(ProgressionStatus status, const std::string& level1, const std::string& level2) {
    // Just the fields that belong to the kind are filled in; the rest keep their defaults and are
    // not written out by ToJsonLine().
    AnalyticsEvent e;
    e.kind = AnalyticsEvent::Kind::Progression;
    e.status = status;
    e.level1 = level1;
    e.level2 = level2;
    send(e);
}

void Analytics::AddDesignEvent(const std::string& eventId) {
    AnalyticsEvent e;
    e.kind = AnalyticsEvent::Kind::Design;
    e.eventId = eventId;
    send(e);
}

void Analytics::AddResourceEvent(ResourceFlow flow, const std::string& currency, int amount,
                                 const std::string& itemType, const std::string& itemId) {
    AnalyticsEvent e;
    e.kind = AnalyticsEvent::Kind::Resource;
    e.flow = flow;
    e.currency = currency;
    e.amount = amount;
    e.itemType = itemType;
    e.itemId = itemId;
    send(e);
}

void Analytics::AddErrorEvent(ErrorSeverity severity, const std::string& message) {
    AnalyticsEvent e;
    e.kind = AnalyticsEvent::Kind::Error;
    e.severity = severity;
    e.message = message;
    send(e);
}

// Swaps the pointer and nothing else: a sink set before Initialize() receives no events yet, and
// after null, events are dropped until Initialize() makes a file sink.
void Analytics::SetSink(std::shared_ptr<AnalyticsSink> sink) { state().sink = std::move(sink); }

void Analytics::Reset() {
    state().initialized = false;
    state().sink.reset();
}

void Analytics::send(const AnalyticsEvent& event) {
    auto& s = state();
    // Both checks are needed, since a sink can be present before initialisation and absent after
    // it.
    if (!s.initialized || !s.sink) return;
    s.sink->Write(event);
}

}  // namespace engine::sdk
