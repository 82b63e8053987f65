#pragma once
#include "engine/sdk/analytics/AnalyticsEvent.h"

namespace engine::sdk {

/// Where the analytics stand-in hands its events.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(const AnalyticsEvent& event) = 0;
};

}  // namespace engine::sdk
