/*
 * Stores a copy of each event in arrival order and converts them to JSON when lines() is called.
 */
#include "engine/sdk/analytics/RecordingAnalyticsSink.h"

namespace engine::sdk {

void RecordingAnalyticsSink::Write(const AnalyticsEvent& event) { events_.push_back(event); }

std::vector<std::string> RecordingAnalyticsSink::lines() const {
    std::vector<std::string> out;
    out.reserve(events_.size());
    for (const auto& e : events_) out.push_back(e.ToJsonLine());
    return out;
}

}  // namespace engine::sdk
