#pragma once
#include <memory>
#include <string>

#include "engine/sdk/analytics/AnalyticsEvent.h"
#include "engine/sdk/analytics/AnalyticsSink.h"

namespace engine::sdk {

/// The analytics stand-in: four event kinds handed to a sink. Until Initialize() every event is dropped.
/// The default sink appends to "analytics.jsonl" in the data folder (setting "analytics.file" renames it).
/// Main thread.
class Analytics {
public:
    static void Initialize();
    static bool isInitialized();

    static void AddProgressionEvent(ProgressionStatus status, const std::string& level1, const std::string& level2);
    static void AddDesignEvent(const std::string& eventId);
    static void AddResourceEvent(ResourceFlow flow, const std::string& currency, int amount,
                                 const std::string& itemType, const std::string& itemId);
    static void AddErrorEvent(ErrorSeverity severity, const std::string& message);

    /// Replaces the sink (null: back to the file); tests record through it.
    static void SetSink(std::shared_ptr<AnalyticsSink> sink);
    /// Tests only: back to the uninitialised state with the default sink.
    static void Reset();

private:
    static void send(const AnalyticsEvent& event);
};

}  // namespace engine::sdk
