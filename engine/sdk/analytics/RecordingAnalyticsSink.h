#pragma once
#include <string>
#include <vector>

#include "engine/sdk/analytics/AnalyticsSink.h"

namespace engine::sdk {

/// Keeps events in memory, for tests and tools.
class RecordingAnalyticsSink : public AnalyticsSink {
public:
    void Write(const AnalyticsEvent& event) override;
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    /// The events as JSON lines, in order.
    std::vector<std::string> lines() const;
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace engine::sdk
